CREATE TABLE Waelzlager_YALN (
  Bauart INTEGER,
  Sensortyp TEXT(20),
  Mass_Da DOUBLE,
  VKQ_Kurzzeichen TEXT(20),
  C_dyn LONG,
  Drehzahlgrenze LONG
);
