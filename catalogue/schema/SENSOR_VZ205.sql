CREATE TABLE SENSOR_VZ205 (
  PDCode TEXT(20),
  Nennmesskraft LONG,
  VKQ_Kurzzeichen TEXT(30),
  KEY (VKQ_Kurzzeichen),
  KEY (PDCode, Nennmesskraft)
);
