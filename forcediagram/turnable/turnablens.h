#pragma once
// The turnable drawing classes are compiled into every control library, each time inside the namespace that
// library chooses (compile definition VANTREL_TURNABLE_NS), so that two libraries loaded into one process
// never share a class.
#ifndef VANTREL_TURNABLE_NS
#error "VANTREL_TURNABLE_NS must name the namespace of the library that builds the turnable classes"
#endif
