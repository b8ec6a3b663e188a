// ooxml/wordml/tables/property_merge.h: how a second set of properties that a file gives an element (a run, a
// paragraph, its mark, a style, the defaults, a list level, a table, a row or a cell), which a valid file never does,
// hands the first what it leaves out: the first stands where both set a property. For source files only.
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>

#include "ooxml/tree/container.h"
#include "ooxml/values/forms.h"
#include "ooxml/wordml/tables/table_borders.h"
#include "ooxml/wordml/tables/widths.h"

namespace zo {

/// Takes `autre` from `source` into `champ` of `cible` while `champ` is left out: empty, or the code for none. A
/// reference that the file gave as a text that is no number is given all the same.
template <class T>
void PrendSiAbsent(CElementOOXML& cible, T& champ, CElementOOXML& source, T& autre) {
    if constexpr (std::is_same_v<T, CRenvoi>) {
        if (!champ && !champ.TexteLu()) champ = std::move(autre);
    } else if constexpr (std::is_base_of_v<CEmplacement, T>) {
        if (!champ && autre) cible.pclPlace(champ, source.pclPlace(autre, nullptr));
    } else if constexpr (std::is_enum_v<T>) {
        if (champ == T{}) champ = autre;
    } else if (!champ) {
        champ = std::move(autre);
    }
}

/// Borders and margins are set side by side: where both sets have them, each side that the first lacks is taken.
template <class Proprietes>
void PrendCotesBorduresEtMarges(Proprietes& cible, Proprietes& seconde) {
    if (cible.bordures && seconde.bordures) cible.bordures->PrendManquantes(*seconde.bordures);
    if (cible.marges && seconde.marges) cible.marges->PrendManquantes(*seconde.marges);
}

/// A second set of borders or of margins in one set of a table's or a cell's properties gives the first the sides
/// that it lacks, as a second set of those properties does, and answers true; `enfant` is then spent.
template <class Proprietes>
bool bPrendCotesSecondeSerie(Proprietes& cible, CElementOOXML& enfant, ETypeElement bordures, ETypeElement marges) {
    const ETypeElement type = enfant.nGetTypeElement();
    if (type == bordures && cible.bordures) {
        cible.bordures->PrendManquantes(*enfant.pclEn<CBorduresTableau>());
    } else if (type == marges && cible.marges) {
        cible.marges->PrendManquantes(*enfant.pclEn<CMargesCellule>());
    } else {
        return false;
    }
    return true;
}

/// Whether `cible` holds a kept element of the same name as `reste`, which is one. Both sets then give that property,
/// and the first stands: a second `w:pPrChange` or extension would make the file invalid. Only so many children are
/// looked through, so that a file that repeats sets, each with a name of its own, is still read in linear time.
inline bool bTientDejaInconnu(const CConteneurOOXML& cible, const CElementOOXML& reste) {
    constexpr size_t kEnfantsParcourus = 64;
    if (reste.nGetTypeElement() != ETypeElement::Inconnu || cible.nGetNombreEnfants() > kEnfantsParcourus) return false;
    const STNomLu nom = reste.NomLu();
    return std::ranges::any_of(cible.Enfants(), [&](const ElementPossede& enfant) {
        if (enfant->nGetTypeElement() != ETypeElement::Inconnu) return false;
        const STNomLu autre = enfant->NomLu();
        return autre == nom && (nom.espace != EEspaceNoms::Autre || autre.uri == nom.uri);
    });
}

/// What no field holds: the attributes that `cible` lacks, and the children that it lacks, which follow its own.
inline void PrendResteManquant(CConteneurOOXML& cible, CConteneurOOXML& seconde) {
    cible.AttributsConserves().AjouteManquants(seconde.AttributsConserves());
    for (ElementPossede& reste : seconde.RetireElements()) {
        if (!bTientDejaInconnu(cible, *reste)) cible.vAjouteEnfant(std::move(reste));
    }
}

/// Where `champ` holds a set of properties already and `enfant` is a second, gives the first what the second leaves out
/// and answers true; `enfant` is then spent.
template <class T>
bool bPrendSecondeSerie(CEnfant<T>& champ, CElementOOXML& enfant) {
    T* seconde = champ ? enfant.pclEn<T>() : nullptr;
    if (seconde) champ->PrendManquantes(*seconde);
    return seconde != nullptr;
}

/// Takes the set of properties in `autre` into `champ` of `cible`, or, where both hold one, gives the first what the
/// second leaves out.
template <class T>
void PrendSerie(CElementOOXML& cible, CEnfant<T>& champ, CElementOOXML& source, CEnfant<T>& autre) {
    if (champ && autre) return champ->PrendManquantes(*autre);
    PrendSiAbsent(cible, champ, source, autre);
}

}  // namespace zo
