CREATE TABLE SENSOR_VR208 (
  PDCode TEXT(20),
  Nennmesskraft LONG,
  VKQ_Kurzzeichen TEXT(30),
  Lagertyp TEXT(20),
  C_dyn LONG,
  Drehzahlgrenze LONG,
  Gewicht DOUBLE,
  KEY (VKQ_Kurzzeichen),
  KEY (PDCode, Nennmesskraft)
);
