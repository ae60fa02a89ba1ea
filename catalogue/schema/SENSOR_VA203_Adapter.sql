CREATE TABLE SENSOR_VA203_Adapter (
  Groesse TEXT(10),
  VKQ_Kurzzeichen TEXT(10),
  KEY (Groesse)
);
