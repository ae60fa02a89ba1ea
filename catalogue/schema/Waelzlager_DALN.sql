CREATE TABLE Waelzlager_DALN (
  Bauart INTEGER,
  Sensortyp TEXT(20),
  Mass_Di DOUBLE,
  VKQ_Kurzzeichen TEXT(20),
  C_dyn LONG,
  Drehzahlgrenze LONG,
  KEY (Bauart, Sensortyp, Mass_Di)
);
