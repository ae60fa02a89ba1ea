-- Bauart: 2 self-aligning ball bearing of the narrow 12 series (the bearing tool's YALN tab offers only
-- these), 4 self-aligning ball bearing of the wide 22 series, kept under its own key.
CREATE TABLE Waelzlager_YALN (
  Bauart INTEGER,
  Sensortyp TEXT(20),
  Mass_Da DOUBLE,
  VKQ_Kurzzeichen TEXT(20),
  C_dyn LONG,
  Drehzahlgrenze LONG,
  KEY (Bauart, Sensortyp, Mass_Da)
);
