CREATE TABLE SENSOR_NA202_Adapter (
  Groesse TEXT(10),
  VKQ_Kurzzeichen TEXT(10),
  KEY (Groesse)
);
