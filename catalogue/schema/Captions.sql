-- Captions of the windows, their controls, tabs and toolbar buttons in the eight language columns.
-- Control is the window's own name for its caption. Index: the member of a control array, the 1-based
-- position of a tab or toolbar button, -1 for a control outside an array.
CREATE TABLE Captions (
    Form TEXT(50) NOT NULL,
    Control TEXT(50) NOT NULL,
    "Index" LONG NOT NULL,
    De TEXT(255),
    En TEXT(255),
    Fr TEXT(255),
    It TEXT(255),
    Fi TEXT(255),
    Es TEXT(255),
    Sv TEXT(255),
    Ne TEXT(255),
    PRIMARY KEY (Form, Control, "Index")
)
