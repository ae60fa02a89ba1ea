CREATE TABLE SENSOR_TALN100 (
  PDCode TEXT(20),
  Nennmesskraft LONG,
  VKQ_Kurzzeichen TEXT(30),
  Mass_Di DOUBLE,
  Mass_dLoch DOUBLE,
  Mass_Da DOUBLE,
  Lagertyp TEXT(20),
  C_dyn LONG,
  Drehzahlgrenze LONG,
  Gewicht DOUBLE,
  KEY (VKQ_Kurzzeichen),
  KEY (PDCode, Nennmesskraft)
);
