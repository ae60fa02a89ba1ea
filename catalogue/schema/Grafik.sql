CREATE TABLE Grafik (
  ID COUNTER,
  Objekt TEXT(50),
  Element INTEGER,
  Strichstaerke INTEGER,
  X1 DOUBLE,
  Y1 DOUBLE,
  X2AW DOUBLE,
  Y2EW DOUBLE,
  R DOUBLE,
  Texthoehe SINGLE,
  Ausrichtung INTEGER,
  De TEXT(255),
  En TEXT(255),
  Fr TEXT(255),
  It TEXT(255),
  Fi TEXT(255),
  Es TEXT(255),
  Sv TEXT(255),
  Ne TEXT(255),
  Option TEXT(10)
);
-- A symbol's rows are read by object name in drawing order (kind descending, then ID), some twenty times a
-- page: the index gives them in that order without a scan of the table or a sort.
CREATE INDEX Grafik_Objekt ON Grafik (Objekt, Element DESC);
