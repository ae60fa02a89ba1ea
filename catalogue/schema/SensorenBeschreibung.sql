CREATE TABLE SensorenBeschreibung (
  Sensortyp TEXT(20),
  German LONGTEXT,
  English LONGTEXT,
  KEY (Sensortyp)
);
