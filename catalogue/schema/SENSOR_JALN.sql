CREATE TABLE SENSOR_JALN (
  PDCode TEXT(20),
  Nennmesskraft LONG,
  VKQ_Kurzzeichen TEXT(30),
  LengthListID LONG,
  DiameterListID LONG,
  D_Welle DOUBLE,
  Gewinde TEXT(10),
  Lagertyp TEXT(20),
  C_dyn LONG,
  Drehzahlgrenze LONG,
  KEY (VKQ_Kurzzeichen),
  KEY (PDCode, Nennmesskraft)
);
