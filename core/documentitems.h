#pragma once
// The ids of the document's 39 items, named by their keys in the design file and the design table (items
// without a key by what they hold). The numbers are part of the view interface and of the design table's
// mapping, so they never change.
#include <cstdint>

namespace vantrel {

struct DocItem {
    enum Id : std::int32_t {
        Kunde = 1,
        Sachbearbeiter = 2,
        Projekt = 3,
        Bahnzug_Max = 4,
        BahnzugProMM_Max = 5,
        BahnzugBahnbreite_Max = 6,
        Bahnzug_Min = 7,
        BahnzugProMM_Min = 8,
        BahnzugBahnbreite_Min = 9,
        Winkel1 = 10,
        Winkel2 = 11,
        RatioFMFB = 12,  // no key: not written to a design file
        WalzenGMasse = 13,
        WalzenGKraft = 14,
        Length = 15,
        Sensortyp = 16,
        Baugroesse = 17,
        Nennkraft = 18,
        Nennkraft2 = 19,
        HorVerMessrichtung = 20,
        Messrichtung = 21,
        Durchmesser = 22,
        BestNrBasis = 23,
        BestNrOptionen = 24,
        Optionen = 25,
        Lagerboecke = 26,
        FMmax = 27,
        FMmin = 28,
        Winkel_FM = 29,
        EffFMmax = 30,
        EffFMmin = 31,
        EffFG = 32,
        Auslegung = 33, // the design table only
        StorageKind = 34, // no key: "F" text file, "D" design database
        Datum = 35,
        FB5 = 36, // key "FB5%"
        WeightFromCatalogue = 37,  // no key: not written to a design file
        Expertentool = 38,  // no key: not written to a design file
        Kontaktfenster = 39,  // no key: not written to a design file
    };
};

} // namespace vantrel
