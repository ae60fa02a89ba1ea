CREATE TABLE Captions (
    Form TEXT(50),
    Control TEXT(50),
    "Index" LONG,
    De TEXT(255),
    En TEXT(255),
    Fr TEXT(255),
    It TEXT(255),
    Fi TEXT(255),
    Es TEXT(255),
    Sv TEXT(255),
    Ne TEXT(255)
)
