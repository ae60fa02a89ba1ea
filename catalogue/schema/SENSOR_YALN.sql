CREATE TABLE SENSOR_YALN (
  PDCode TEXT(20),
  Nennmesskraft LONG,
  VKQ_Kurzzeichen TEXT(30),
  Mass_M TEXT(10),
  Mass_d2 DOUBLE,
  Mass_a1 DOUBLE,
  Mass_d4 DOUBLE,
  Mass_l8 TEXT(10),
  Mass_l7 DOUBLE,
  Mass_l6 DOUBLE,
  Mass_l5 TEXT(10),
  Mass_d5 DOUBLE,
  Mass_B DOUBLE,
  KEY (VKQ_Kurzzeichen),
  KEY (PDCode, Nennmesskraft)
);
