CREATE TABLE Lagerboecke (
  Kraftmessgeh TEXT(10),
  Mass_a1 DOUBLE,
  Mass_a2 DOUBLE,
  KEY (Kraftmessgeh)
);
