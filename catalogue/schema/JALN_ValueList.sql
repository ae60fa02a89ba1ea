CREATE TABLE JALN_ValueList (
  ID LONG,
  ValueList TEXT(255),
  KEY (ID)
);
