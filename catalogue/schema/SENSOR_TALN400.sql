CREATE TABLE SENSOR_TALN400 (
  PDCode TEXT(20),
  Nennmesskraft LONG,
  VKQ_Kurzzeichen TEXT(30),
  Mass_Di DOUBLE,
  Mass_dLoch DOUBLE,
  Mass_Da DOUBLE,
  Mass_g2 TEXT(10),
  Mass_x1 DOUBLE,
  Mass_x2 TEXT(10),
  Mass_x3 DOUBLE,
  Lagertyp TEXT(20),
  C_dyn LONG,
  Drehzahlgrenze LONG,
  Gewicht DOUBLE,
  KEY (VKQ_Kurzzeichen),
  KEY (PDCode, Nennmesskraft)
);
