// pivot/fields/source_kinds.cpp: the database's numbers for the kinds of source.
#include "pivot/fields/source_kinds.h"

#include <algorithm>
#include <new>

#include "runtime/text/locale_text.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

constexpr int32_t kGenreAutreObjet = 57;
constexpr int32_t kGenresSansControle[] = {kGenreAutreObjet, 65, 66, 67, 68, 69, 70, 71, 80, 85, 87, 90, 92};
constexpr int32_t kGenresDistants[] = {51, 79};

int32_t nGenreSource(IAccesDonneesHote& acces, std::u16string_view source) {
    CValeurVM genre;
    // A source whose kind, or whose object, the database found no memory to look for is of no kind that it knows: it
    // would be checked. Each question clears the error of the one before, so each is told at once.
    const auto bManque = [&] { return acces.GetErreur().eGetCode() == EErreur::MemoireInsuffisante; };
    if (!acces.vbLitPropriete(source, EProprieteSource::Genre, genre)) {
        if (bManque()) throw std::bad_alloc();
        if (acces.vbExisteAutreObjet(source)) return kGenreAutreObjet;
        if (bManque()) throw std::bad_alloc();
        return 0;
    }
    const ETypeVM type = genre.Type();
    return type == ETypeVM::Booleen || type == ETypeVM::Naturel32 || type == ETypeVM::Entier32 ? genre.nEnEntier() : 0;
}

}  // namespace

bool bMemeNom(std::u16string_view a, std::u16string_view b) {
    return a == b || (!a.empty() && !b.empty() && nConvertitViaHote(a, b, kCompareOrdinalSansCasse) == 0);
}

std::u16string sNomResolu(IContexteHote* hote, std::u16string_view source) {
    const auto description = hote ? hote->vpiChercheFichier(source) : nullptr;
    const std::u16string nom = description ? description->vsGetNomResolu() : u"";
    return nom.empty() ? std::u16string(source) : nom;
}

bool bSourceSansControle(IAccesDonneesHote& acces, std::u16string_view source) {
    return std::ranges::count(kGenresSansControle, nGenreSource(acces, source)) > 0;
}

bool bSourceDistante(IAccesDonneesHote& acces, std::u16string_view source) {
    return std::ranges::count(kGenresDistants, nGenreSource(acces, source)) > 0;
}

bool bEchecBase(const IAccesDonneesHote& acces, CXError& erreur) {
    // A failure without a reason must not pass for the end of the facts.
    if (acces.GetErreur().bEnErreur()) {
        erreur.Copie(acces.GetErreur());
    } else {
        erreur.SetErreur(EErreur::CalculIncoherent);
    }
    erreur.SetNiveau(ENiveauErreur::Erreur);
    return false;
}

}  // namespace zo
