CREATE TABLE SENSOR_HALN (
  PDCode TEXT(20),
  Nennmesskraft LONG,
  Messrichtung TEXT(12),
  VKQ_Kurzzeichen TEXT(30),
  Mass_h2 TEXT(10),
  Mass_a1 TEXT(10),
  Mass_m TEXT(10),
  Mass_c1 TEXT(10),
  Mass_b1 TEXT(10),
  KEY (VKQ_Kurzzeichen),
  KEY (PDCode, Nennmesskraft, Messrichtung)
);
