// ooxml/drawingml/theme/colour_scheme.cpp: the entries of a colour scheme, and their look-up.
#include "ooxml/drawingml/theme/colour_scheme.h"

#include "ooxml/tree/tables.h"

namespace zo {
namespace {

using enum ECouleurTheme;
using Schema = CElementA_clrScheme;

constexpr STAttribut kAttributs[] = {Attribut<&Schema::nom>("name")};
// pclGetEntree finds an entry by its position here, so the twelve colours must keep the order of
// ECouleurTheme from Sombre1 to LienVisite, and the extensions must stay after them.
constexpr STEnfant kEnfants[] = {
    Emplacement<&Schema::sombre1, Sombre1>("a:dk1"),     Emplacement<&Schema::clair1, Clair1>("a:lt1"),
    Emplacement<&Schema::sombre2, Sombre2>("a:dk2"),     Emplacement<&Schema::clair2, Clair2>("a:lt2"),
    Emplacement<&Schema::accent1, Accent1>("a:accent1"), Emplacement<&Schema::accent2, Accent2>("a:accent2"),
    Emplacement<&Schema::accent3, Accent3>("a:accent3"), Emplacement<&Schema::accent4, Accent4>("a:accent4"),
    Emplacement<&Schema::accent5, Accent5>("a:accent5"), Emplacement<&Schema::accent6, Accent6>("a:accent6"),
    Emplacement<&Schema::lien, Lien>("a:hlink"),         Emplacement<&Schema::lienVisite, LienVisite>("a:folHlink"),
    Emplacement<&Schema::extensions>("a:extLst"),
};

/// The entry that an index stands for.
ECouleurTheme eGenreDe(ECouleurTheme indice) {
    // An index and the entry that it stands for, such as Fond1 and Clair1, become one value here,
    // so ResoutEntree marks them with the same bit and sees a loop that passes through either.
    switch (indice) {
        case Fond1: return Clair1;
        case Texte1: return Sombre1;
        case Fond2: return Clair2;
        case Texte2: return Sombre2;
        default: return indice;
    }
}

}  // namespace

const STSchema CElementA_clrScheme::kSchema{.attributs = kAttributs, .enfants = kEnfants};

const CElementA_couleurSchema* CElementA_clrScheme::pclGetEntree(ECouleurTheme genre) const {
    // Keeps the subtraction below from leaving the twelve colour rows; the cast also relies on it,
    // since the extensions row holds another type.
    if (genre < Sombre1 || genre > LienVisite) return nullptr;
    const STEnfant& ligne = kEnfants[static_cast<size_t>(genre) - static_cast<size_t>(Sombre1)];
    return static_cast<const CElementA_couleurSchema*>(ligne.Emplacement(*this).pclGetElement());
}

std::optional<STCouleurRVBA> CElementA_clrScheme::ChercheCouleurSchema(ECouleurTheme indice) const {
    // With nothing as the substitute, a missing entry at the end of a chain of references makes
    // the whole chain give nothing.
    return ResoutEntree(indice, 0, std::nullopt);
}

STCouleurRVBA CElementA_clrScheme::GetCouleurSchema(ECouleurTheme indice) const {
    // The default colour stands in for a missing entry or a loop, and the dereference relies on
    // that.
    return *ResoutEntree(indice, 0, STCouleurRVBA());
}

// Follows references from entry to entry, then applies each entry's transforms on the way back,
// the deepest first. If accent1 refers to accent2 with a transform, accent2's finished colour is
// what accent1 transforms.
std::optional<STCouleurRVBA> CElementA_clrScheme::ResoutEntree(ECouleurTheme indice, uint32_t enCours,
                                                               std::optional<STCouleurRVBA> absente) const {
    const ECouleurTheme genre = eGenreDe(indice);
    const CElementA_couleurSchema* entree = pclGetEntree(genre);
    if (!entree || !entree->couleur) return absente;
    const uint32_t bit = 1u << static_cast<uint32_t>(genre);
    // An entry met again while it is being resolved ends the recursion. If accent1 refers to
    // accent2 and accent2 to accent1, the third call finds accent1's bit set and returns the
    // substitute, which accent2 and then accent1 transform if it is a colour.
    if (enCours & bit) return absente;
    const auto* renvoi = entree->couleur->pclEn<CElementA_schemeClr>();
    const std::optional<STCouleurRVBA> base =
        renvoi ? ResoutEntree(renvoi->indice, enCours | bit, absente) : entree->couleur->vGetCouleur();
    // Nothing stays nothing: there is no colour for the transforms to act on.
    if (!base) return std::nullopt;
    return entree->couleur->AppliqueTransformations(*base);
}

}  // namespace zo
