CREATE TABLE SENSOR_TALN900mini (
  PDCode TEXT(20),
  Nennmesskraft LONG,
  VKQ_Kurzzeichen TEXT(30),
  Mass_L DOUBLE,
  Mass_D LONG,
  GewichtN DOUBLE,
  GewichtUS DOUBLE,
  Lagertyp TEXT(20),
  C_dyn LONG,
  Drehzahlgrenze LONG,
  Gewicht DOUBLE,
  KEY (VKQ_Kurzzeichen),
  KEY (PDCode, Nennmesskraft)
);
