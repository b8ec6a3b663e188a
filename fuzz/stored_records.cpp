// fuzz/stored_records.cpp: the small records of which stored models are made. The first byte chooses one.
#include "fuzz/support/target.h"
#include "graphics/fonts/font_descriptor.h"
#include "graphics/geometry/path.h"
#include "runtime/referenced_value.h"
#include "runtime/streams/memory_stream.h"
#include "runtime/time/date_time.h"
#include "runtime/values/procedure_call.h"

namespace zo::fuzz {
namespace {

// Reads one stored record, of the kind picked by the first byte, and for most kinds puts it to
// use. reread() does the reading: what it accepts is written by stored() and must read back to the
// last byte. The seeds come from stored() as well, with the kind put in front by withChoice().
enum Record : uint8_t { kValue, kReference, kFont, kPath, kProcedure, kRecordCount };

// The default names the usual writer; a type whose writer has another name, as CAppelProcedure
// with Sauve, passes its own.
template <class T>
Bytes stored(const T& record, void (T::*write)(CFluxMemoire&) const = &T::EcritDansFlux) {
    CFluxMemoire stream;
    (record.*write)(stream);
    return bytesOf(stream.GetOctets());
}

template <class T>
T reread(Input input, bool (T::*read)(CFluxMemoire&) = &T::LitDepuisFlux,
         void (T::*write)(CFluxMemoire&) const = &T::EcritDansFlux) {
    T record, copy;
    CFluxMemoire stream(input);
    // A refused record is returned as the reader left it, so the conversions in run() are tried on
    // it too.
    if (!(record.*read)(stream)) return record;
    CFluxMemoire again(stored(record, write));
    // Bytes left over would mean that reader and writer disagree on the form, even when the read
    // succeeds. The values themselves are not compared.
    require((copy.*read)(again) && again.nReste() == 0, "a record that was read can be written and read again");
    return record;
}

CPath somePath() {
    CPath path;
    path.DebuteFigure();
    path.AjouteLigne(0, 0, 10, 5);
    path.AjouteArc(0, 0, 20, 10, 30, 200);
    path.AjouteBezier({0, 0}, {1, 2}, {3, 2}, {4, 0});
    path.FermeFigure();
    path.AjouteRectangleF({1, 1, 5, 5});
    return path;
}

CAppelProcedure someProcedure() {
    CAppelProcedure call;
    call.SetNom(u"Margin");
    call.piAjouteParametre()->vbSetTexte(u"sales.client\tcustomers.id.name");
    return call;
}

}  // namespace

std::vector<Bytes> seeds() {
    std::vector<Bytes> all{withChoice(kReference, stored(CValeurReferencee(0x336699))),
                           withChoice(kFont, stored(CDescPolice{.nom = u"Arial", .taille = 12})),
                           withChoice(kPath, stored(somePath())),
                           withChoice(kProcedure, stored(someProcedure(), &CAppelProcedure::Sauve))};
    for (const CValeurVM& value :
         {CValeurVM::Entier(7), CValeurVM::Reel(1.5), CValeurVM::Texte(u"été"), CValeurVM::TexteA("12.5"),
          CValeurVM::Buffer(Bytes(5, 1)), CValeurVM::DateHeure(STDateHeure::De(2024, 2, 29, 12))}) {
        all.push_back(withChoice(kValue, stored(value)));
    }
    return all;
}

void run(Input input) {
    // An empty input gives choice 0, a value; a first byte of 7 gives 7 % 5 = 2, a font.
    switch (takeChoice(input) % kRecordCount) {
        case kValue: {
            const auto value = reread<CValeurVM>(input);
            value.sEnChaine();
            value.nEnEntier();
            value.dEnReel();
            value.EnDateHeure();
            break;
        }
        case kReference: reread<CValeurReferencee>(input); break;
        case kFont: reread<CDescPolice>(input).VersLogFont(); break;
        case kPath: reread<CPath>(input).GetRectangleEnglobant(); break;
        case kProcedure: reread(input, &CAppelProcedure::bCharge, &CAppelProcedure::Sauve); break;
    }
}

}  // namespace zo::fuzz
