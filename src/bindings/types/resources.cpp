// bindings/types/resources.cpp: Ressource and PlanningRessources.
#include "abi/planning/resources.h"

#include "bindings/frame.h"
#include "planning/resources/resource.h"
#include "planning/resources/resource_list.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;
using Enregistrement = CEnregistrementRessource;

// What the language signals when it has changed a resource's font.
constexpr uint32_t kSignalGras = 1024;
// Bold, italic and underline have a signal each, so a style property must be paired with its own.
constexpr uint32_t kSignalItalique = 1025;
constexpr uint32_t kSignalSouligne = 1026;
// Covers the font changes without a signal of their own: strikethrough, size, name and replacement
// of the whole font.
constexpr uint32_t kSignalPolice = 1027;

// Size answered for a row that does not exist, where there is no font to read it from.
constexpr double kTailleSansRessource = 10;

/// Changes the record, if there is one, and tells its list.
template <class Modification>
void Modifie(CRessourceBase& ressource, uint32_t signal, Modification modification) {
    // The record is looked up on each call and may be null. A write to a missing row then ends
    // quietly: nothing changes and no signal is sent.
    Enregistrement* enregistrement = ressource.vpclEnregistrement();
    if (!enregistrement) return;
    modification(*enregistrement);
    // The signal comes after the modification, so whoever handles it finds the new value in the
    // record. A resource without a list is still changed, but nobody is told.
    if (IRessourcesPlanning* liste = ressource.vpiListe()) liste->SignaleHote(signal);
}

// Field and signal are template arguments, so both lambdas stay captureless and can be passed to
// Propriete. Signals need not be unique: valeur2 and valeur4 share kSignalValeur2Ou4.
template <uint32_t Enregistrement::*Membre, uint32_t Signal>
consteval auto Valeur(uint32_t id, uint32_t hachage) {
    constexpr auto lit = [](CRessourceBase& ressource) {
        const Enregistrement* enregistrement = ressource.vpclEnregistrement();
        // A missing row reads as 0, which a caller cannot tell from a stored 0.
        return enregistrement ? enregistrement->*Membre : 0;
    };
    constexpr auto ecrit = [](CRessourceBase& ressource, uint32_t valeur) {
        Modifie(ressource, Signal, [&](Enregistrement& enregistrement) { enregistrement.*Membre = valeur; });
    };
    return Propriete<kEntier, lit, ecrit>(id, hachage);
}

/// Null for a row that does not exist.
STDescPolice* pPolice(CRessourceBase& ressource) {
    // The list goes along because the record may need the control's font. The result is an
    // address, not a copy, and callers must test it for null.
    Enregistrement* enregistrement = ressource.vpclEnregistrement();
    return enregistrement ? &enregistrement->pclGetPoliceRessource(ressource.vpiListe()) : nullptr;
}

/// The change starts from the control's font, whether or not the font was read before.
template <auto Modification, uint32_t Signal, class... Arguments>
void ModifiePolice(CRessourceBase& ressource, Arguments... arguments) {
    // Called for its effect on the record, hence the unused result. It must precede Modifie:
    // setting only bold, for instance, has to keep the control's name and size. For a missing row
    // both calls do nothing.
    pPolice(ressource);
    // Capturing by reference is enough because Modifie runs the lambda before it returns and does
    // not keep it.
    Modifie(ressource, Signal, [&](Enregistrement& enregistrement) { (enregistrement.*Modification)(arguments...); });
}

template <uint32_t Bit, uint32_t Signal>
consteval auto StylePolice(uint32_t id, uint32_t hachage) {
    constexpr auto lit = [](CRessourceBase& ressource) {
        const STDescPolice* police = pPolice(ressource);
        // With no font the answer is false. The comparison with 0 turns whichever bit is tested
        // into a plain boolean.
        return police && (police->style & Bit) != 0;
    };
    constexpr auto ecrit = [](CRessourceBase& ressource, bool bActif) {
        // SetStylePolice takes the new state first and the bit second; the bit is fixed by the
        // template, so the property supplies only the state.
        ModifiePolice<&Enregistrement::SetStylePolice, Signal>(ressource, bActif, Bit);
    };
    return Propriete<kBooleen, lit, ecrit>(id, hachage);
}

double dGetTaillePolice(CRessourceBase& ressource) {
    const STDescPolice* police = pPolice(ressource);
    return police ? police->taille : kTailleSansRessource;
}

// Asks the record directly and does not go through pPolice, unlike the size and style getters. A
// missing row gives an empty name.
CXString sGetNomPolice(CRessourceBase& ressource) {
    const Enregistrement* enregistrement = ressource.vpclEnregistrement();
    return enregistrement ? enregistrement->pszGetNomPolice() : u"";
}

// `double` is spelled out because the argument pack cannot be deduced when the function is named
// without being called.
constexpr auto kSetTaille = ModifiePolice<&Enregistrement::SetTaillePolice, kSignalPolice, double>;
/// The record keeps the name zero-terminated, which would end one that holds a NUL there, at another font's name.
void SetNomPolice(CRessourceBase& ressource, TTexte<forme::bSansNul, std::u16string_view> nom) {
    // The TTexte parameter type excludes a NUL before this body runs, so the view passed on can be
    // stored zero-terminated without being cut.
    ModifiePolice<&Enregistrement::SetNomPolice, kSignalPolice>(ressource, nom.valeur);
}
// Even a whole-font replacement goes through ModifiePolice, so it follows the same path and signal
// as a name change.
constexpr auto kSetPolice = ModifiePolice<&Enregistrement::CopiePolice, kSignalPolice, const STDescPolice*>;

// The text goes straight to CRessourceBase; the numbers and font members go through the helpers
// above and so tolerate a missing record. Strikethrough is the one style sent with kSignalPolice.
// The size setter is wrapped in its range, plage::kTaillePolice.
constexpr auto kProprietesRessource = Membres(
    0x8069204098,
    Propriete<kChaine, &CRessourceBase::pszGetTexte2Ressource, &CRessourceBase::AffecteTexte2Ressource>(337, 0x0E18824D)
        .Drapeaux(0x8049200080),
    Valeur<&Enregistrement::valeur1, kSignalValeur1>(338, 0x6E792CEB).Drapeaux(0x8049200080),
    Valeur<&Enregistrement::valeur2, kSignalValeur2Ou4>(339, 0x2F5A79F3).Drapeaux(0x8041200080),
    Valeur<&Enregistrement::valeur4, kSignalValeur2Ou4>(340, 0x7B9CF097).Drapeaux(0x81C9200080),
    Valeur<&Enregistrement::valeur3, kSignalValeur3>(341, 0x47F16803).Drapeaux(0x81C9200080),
    StylePolice<STDescPolice::kGras, kSignalGras>(342, 0x239B300E),
    StylePolice<STDescPolice::kItalique, kSignalItalique>(343, 0x50D36A3F),
    StylePolice<STDescPolice::kSouligne, kSignalSouligne>(344, 0x5E5B198C),
    StylePolice<STDescPolice::kBarre, kSignalPolice>(345, 0x6A535732),
    Propriete<kReel, dGetTaillePolice, Dans<plage::kTaillePolice, kSetTaille>>(346, 0x944B2A7C),
    Propriete<kChaineSysteme, sGetNomPolice, SetNomPolice>(347, 0xCAC6C1CB),
    Propriete<kPolice, pPolice, Par<TPolice, kSetPolice>>(348, 0xC83C3321).Drapeaux(0x81E9204098));

// Resources are reached by enumerating the list object, which supplies the enumeration itself.
constexpr auto kRessources = Membres(
    0x48081CB200080, Enumerateur<Objet(Ressource), &CPlanningRessources::piGetEnumeration>(335, 0x628A18F5, 0x208));

// PlanningRessources has an enumerator and no properties; Ressource has properties and no
// enumerator.
constexpr std::array kTypes{
    Type<ETypeModele::PlanningRessources>(
        {.constructeurs = kConstructeurDe<CPlanningRessources>, .enumerateurs = kRessources}),
    Type<ETypeModele::Ressource>({.constructeurs = kConstructeurDe<CRessource>, .proprietes = kProprietesRessource}),
};

}  // namespace

extern constexpr STFamille kFamilleRessources{.types = kTypes};

}  // namespace zo::liaison
