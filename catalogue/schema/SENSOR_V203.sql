CREATE TABLE SENSOR_V203 (
  PDCode TEXT(20),
  Nennmesskraft LONG,
  VKQ_Kurzzeichen TEXT(30),
  KEY (VKQ_Kurzzeichen),
  KEY (PDCode, Nennmesskraft)
);
