CREATE TABLE SENSOR_EALN_Adapter (
  Groesse TEXT(10),
  VKQ_Kurzzeichen TEXT(10),
  KEY (Groesse)
);
