CREATE TABLE SENSOR_EALN (
  PDCode TEXT(20),
  Nennmesskraft LONG,
  VKQ_Kurzzeichen TEXT(30)
);
