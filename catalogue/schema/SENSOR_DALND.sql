CREATE TABLE SENSOR_DALND (
  PDCode TEXT(20),
  Nennmesskraft LONG,
  Nennmesskraft2 LONG,
  Waelzlager_Di LONG,
  Sonderbauform TEXT(3),
  VKQ_Kurzzeichen TEXT(30),
  Mass_d2 DOUBLE,
  Mass_b2 DOUBLE,
  Mass_d4 TEXT(10),
  Mass_s1 TEXT(10),
  KEY (VKQ_Kurzzeichen),
  KEY (PDCode, Nennmesskraft, Nennmesskraft2, Waelzlager_Di)
);
