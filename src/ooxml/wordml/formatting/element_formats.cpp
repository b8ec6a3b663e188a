// ooxml/wordml/formatting/element_formats.cpp: each operation of an effective format, as a walk and a call on its
// source.
#include "ooxml/wordml/formatting/element_formats.h"

#include <bitset>
#include <optional>

#include "ooxml/wordml/formatting/paragraph_values.h"
#include "ooxml/wordml/formatting/paragraph_walk.h"
#include "ooxml/wordml/formatting/run_walk.h"
#include "ooxml/wordml/styles/style.h"

namespace zo {
namespace {

using Propriete = EProprieteParagraphe;

// Answers the tab list of the nearest source that has one, so the stops of farther sources stay
// out of reach here. Null when no source has any.
CElementW_tabs* pclChercheTabulations(CElementOOXML& depart) {
    const CElementW_pPr* source = pclChercheProprietesParagraphe(depart, Propriete::Tabulations);
    return source ? source->tabulations.get() : nullptr;
}

/// A stop replaces the one at its position; a clearing stop removes it.
void Fusionne(std::vector<ITabulation*>& liste, ITabulation& tabulation) {
    const int32_t position = tabulation.nGetPlace();
    // The search needs a list sorted by position, and inserting at its result keeps it so: with
    // stops at 100 and 300, one at 200 lands before 300.
    const auto place = std::ranges::lower_bound(liste, position, {}, &ITabulation::nGetPlace);
    const bool bEfface = tabulation.nGetGenre() == EGenreTabulation::Efface;
    if (place == liste.end() || (*place)->nGetPlace() != position) {
        // A clearing stop with nothing beneath it clears nothing, and is no stop of its own.
        if (!bEfface) liste.insert(place, &tabulation);
    } else if (bEfface) {
        liste.erase(place);
    } else {
        *place = &tabulation;
    }
}

}  // namespace

// Uses the same walk as the getter, so false means that the getter would answer the default for
// that scope.
bool CFormatCaractereElement::bEstDefini(EProprieteCaractere propriete, EPortee portee) const {
    return pclChercheFormatEffectif(Depart(), propriete, portee) != nullptr;
}

ValeurCaractere CFormatCaractereElement::GetValeurCaractere(EProprieteCaractere propriete, EPortee portee) const {
    const IFormatCaractere* source = pclChercheFormatEffectif(Depart(), propriete, portee);
    return source ? source->GetValeurCaractere(propriete) : ValeurParDefaut(propriete);
}

ITrame* CFormatCaractereElement::piGetTrame(EPortee portee) const {
    const IFormatCaractere* source = pclChercheFormatEffectif(Depart(), EProprieteCaractere::Trame, portee);
    return source ? source->piGetTrame() : nullptr;
}

void CFormatCaractereElement::SetValeurCaractere(EProprieteCaractere propriete, const ValeurCaractere& valeur) {
    // One value may go to several w:rPr, since the walk can answer more than one target. With
    // none, nothing changes.
    for (CElementW_rPr* cible : ProprietesRunAModifier(Depart())) cible->SetValeurCaractere(propriete, valeur);
}

void CFormatCaractereElement::EffacePresents(uint64_t masque, STSauvegardeFormat* sauvegarde) {
    // Without a w:rPr of its own the element has nothing to clear, and `sauvegarde` is left
    // untouched.
    if (CElementW_rPr* cible = pclGetProprietesRunDirectes(Depart())) cible->EffacePresents(masque, sauvegarde);
}

void CFormatCaractereElement::RestaurePresents(const STSauvegardeFormat& sauvegarde) {
    if (CElementW_rPr* cible = pclGetProprietesRunDirectes(Depart())) cible->RestaurePresents(sauvegarde);
}

void CFormatCaractereElement::CopieDepuisFormatEffectif(const IFormatCaractereResolu& source) {
    for (CElementW_rPr* cible : ProprietesRunAModifier(Depart())) cible->CopieDepuisFormatEffectif(source);
}

bool CFormatCaractereElement::bEgalFormatEffectif(const IFormatCaractereResolu& autre) const {
    // An element without any w:rPr equals nothing, not even a format made of defaults.
    const CElementW_rPr* proches = pclChercheProprietesRun(Depart());
    return proches && proches->bEgalFormatEffectif(autre);
}

ValeurParagraphe CFormatParagrapheElement::GetValeurParagraphe(EValeurParagraphe code) const {
    const auto* style = Depart().pclEn<CElementW_style>();
    // Must come before the walk, which would read the style id written in a w:pPr instead of the
    // identifier of the style itself.
    if (style && code == EValeurParagraphe::Style) return CXString::CXStringDepuisUTF8(style->identifiant);
    const STAccesParagraphe& acces = AccesA(code);
    // `Lit` takes null as empty properties, so a value with no source still has its right type: a
    // space before of 0, or a line spacing of 1.0.
    return acces.Lit(pclChercheProprietesParagraphe(Depart(), acces.source));
}

bool CFormatParagrapheElement::bLongueurMasquee(EValeurParagraphe code) const {
    const STAccesParagraphe& acces = AccesA(code);
    // The test looks at the same source that gives the length, so another form of it in a farther
    // style does not count. Values without a `masque` skip the walk.
    const CElementW_pPr* source = acces.masque ? pclChercheProprietesParagraphe(Depart(), acces.source) : nullptr;
    return source && acces.masque(*source);
}

void CFormatParagrapheElement::SetValeurParagraphe(EValeurParagraphe code, const ValeurParagraphe& valeur) {
    const STAccesParagraphe& acces = AccesA(code);
    // The automatic spacings, the page break before and the contextual spacing have no writer, so
    // setting them does nothing.
    if (!acces.ecrit) return;
    // The nearest w:pPr may be that of a style, and a style id written there would change the
    // style instead of the paragraph.
    const Propriete portee = code == EValeurParagraphe::Style ? Propriete::Propre : Propriete::Quelconque;
    if (CElementW_pPr* cible = pclChercheProprietesParagraphe(Depart(), portee)) acces.ecrit(*cible, valeur);
}

void CFormatParagrapheElement::CopieDepuis(const IFormatParagraphe& source) {
    using enum EValeurParagraphe;
    const bool bProportionnel = source.nGetRegleInterligne() == ERegleInterligne::Proportionnelle;
    // Both line spacings write the same field, in twips or in 240ths of a line, so only the one
    // that fits the rule is copied: 1.5 lines is stored as 360. The flags come last because
    // writing a value creates its group; a lowered flag must then remove that group again.
    const EValeurParagraphe codes[] = {RetraitGauche,
                                       RetraitPremiereLigne,
                                       RetraitDroit,
                                       EspaceAvant,
                                       EspaceApres,
                                       RegleInterligne,
                                       bProportionnel ? InterligneMultiple : Interligne,
                                       Alignement,
                                       RetraitDefini,
                                       EspacementDefini,
                                       AlignementDefini,
                                       OmbrageDefini};
    // Read first: the source may inherit from the properties that are about to change.
    std::array<ValeurParagraphe, std::size(codes)> valeurs;
    std::ranges::transform(codes, valeurs.begin(), [&](auto code) { return source.GetValeurParagraphe(code); });
    // Only what differs, so that properties that give the same already stay as they are written. A group whose flag
    // the copy raises or lowers is written whole: raised alone, the flag would give this format's own element the
    // group's defaults in place of the values that it read through its base, which the source sets itself.
    std::bitset<kNombreValeursParagraphe> drapeauxChanges;
    // All flags are compared before anything is written. Writing the first indent would already
    // raise `RetraitDefini`, and the remaining indents would no longer be seen as belonging to a
    // changed group.
    for (size_t i = 0; i < valeurs.size(); ++i) {
        const std::optional<EValeurParagraphe> drapeau = DrapeauDe(codes[i]);
        if (drapeau && GetValeurParagraphe(*drapeau) != source.GetValeurParagraphe(*drapeau))
            drapeauxChanges.set(static_cast<size_t>(*drapeau));
    }
    for (size_t i = 0; i < valeurs.size(); ++i) {
        const std::optional<EValeurParagraphe> drapeau = DrapeauDe(codes[i]);
        // With a changed flag even an equal value is written: a left indent of 0 on both sides
        // still goes into the new group. The flags themselves have no group and are compared by
        // value alone.
        if ((drapeau && drapeauxChanges.test(static_cast<size_t>(*drapeau))) ||
            GetValeurParagraphe(codes[i]) != valeurs[i])
            SetValeurParagraphe(codes[i], valeurs[i]);
    }
    // The loop has already brought the shading flag into line with the source, so here there is a
    // shading to fill.
    if (bOmbrageDefini()) piGetOmbrage()->CopieDe(source.piGetOmbrage());
}

IBordure* CFormatParagrapheElement::piGetBordure(ECoteBordure cote) const {
    const CElementW_pPr* source = pclChercheProprietesParagraphe(Depart(), Propriete::Bordures);
    // Null has two causes here: the side has no slot, or its slot is empty.
    const auto* bordure = source ? source->bordures->pclGetCote(cote) : nullptr;
    return bordure ? bordure->get() : nullptr;
}

ITrame* CFormatParagrapheElement::piGetOmbrage() const {
    const CElementW_pPr* source = pclChercheProprietesParagraphe(Depart(), Propriete::Trame);
    return source ? source->trame.get() : nullptr;
}

IBordure* CFormatParagrapheElement::piCreeBordure(ECoteBordure cote) {
    CElementW_pPr* cible = pclChercheProprietesParagraphe(Depart(), Propriete::Quelconque);
    if (!cible) return nullptr;
    // A paragraph that inherits its borders takes a copy of them before one side changes, so that the style keeps
    // its own and the paragraph keeps the other sides.
    const CElementW_pPr* source = pclChercheProprietesParagraphe(Depart(), Propriete::Bordures);
    if (source && source != cible) cible->pclPlace(cible->bordures, source->bordures->pclClone(cible));
    // When no source had borders this makes an empty set; otherwise it keeps the one in place or
    // just cloned.
    CElementW_pBdr& bordures = cible->Assure(cible->bordures);
    auto* bordure = bordures.pclGetCote(cote);
    return bordure ? &bordures.Assure(*bordure, cote) : nullptr;
}

ITrame* CFormatParagrapheElement::piCreeOmbrage() {
    // Raising the flag creates the shading in the nearest w:pPr, where the walk then finds it
    // first. Unlike borders, an inherited shading is not copied into it.
    SetOmbrageDefini(true);
    return piGetOmbrage();
}

IReferenceNumerotation* CFormatParagrapheElement::piGetNumerotation() const {
    const CElementW_pPr* source = pclChercheProprietesParagraphe(Depart(), Propriete::Numerotation);
    return source ? source->numerotation.get() : nullptr;
}

void CFormatParagrapheElement::SetNumerotation(bool bActive, int32_t idNumerotation, int32_t niveau) {
    CElementW_pPr* cible = pclChercheProprietesParagraphe(Depart(), Propriete::Propre);
    if (cible) cible->SetNumerotationParagraphe(bActive, idNumerotation, niveau);
}

std::vector<ITabulation*> CFormatParagrapheElement::pclGetTabulationsEffectives() const {
    const std::vector<CElementW_pPr*> sources = ListeProprietesParagraphe(Depart(), Propriete::Tabulations);
    std::vector<ITabulation*> liste;
    // Goes from the farthest source to the nearest, so that nearer stops win: if a style has a
    // stop at 720 and the paragraph clears 720 and adds 1440, only 1440 remains.
    for (auto source = sources.rbegin(); source != sources.rend(); ++source) {
        for (const ElementPossede& enfant : (*source)->tabulations->Enfants())
            Fusionne(liste, *enfant->pclEn<CElementW_tab>());
    }
    return liste;
}

// Counts clearing stops too, and only in the nearest list, so the result can differ from the size
// of the merged one.
size_t CFormatParagrapheElement::nGetNbTabulations() const {
    const CElementW_tabs* tabulations = pclChercheTabulations(Depart());
    return tabulations ? tabulations->nGetNombreEnfants() : 0;
}

ITabulation* CFormatParagrapheElement::piGetTabulation(size_t indice) const {
    const CElementW_tabs* tabulations = pclChercheTabulations(Depart());
    return tabulations ? tabulations->pclGetTabulation(indice) : nullptr;
}

std::unique_ptr<CElementW_tab> CFormatParagrapheElement::piRetireTabulation(size_t indice) {
    // The list may belong to a style, which then loses the stop for everything that uses it. The
    // caller owns what is answered.
    CElementW_tabs* tabulations = pclChercheTabulations(Depart());
    return tabulations ? Transtype<CElementW_tab>(tabulations->RetireElementTableau(indice)) : nullptr;
}

void CFormatParagrapheElement::SupprimeTabulation(size_t indice) {
    if (indice != kToutesLesTabulations) {
        // The answer is dropped, which destroys the stop; pointers to it must not be used
        // afterwards.
        piRetireTabulation(indice);
    } else if (CElementW_tabs* tabulations = pclChercheTabulations(Depart())) {
        // Takes out the whole nearest list, after which the walk may find the stops of a farther
        // source.
        tabulations->pclDetache();
    }
}

ITabulation* CFormatParagrapheElement::InsereTabulation(std::unique_ptr<CElementW_tab> tabulation, size_t indice) {
    CElementW_pPr* cible = pclChercheProprietesParagraphe(Depart(), Propriete::Quelconque);
    // Only when the walk meets no properties at all is the element asked for its own.
    if (!cible) cible = pclChercheProprietesParagraphe(Depart(), Propriete::Propre);
    if (!cible || !tabulation) return nullptr;
    // If these properties had no list, the new one becomes the nearest source, and later indexes
    // count in it.
    return &cible->Assure(cible->tabulations).InsereElementTableau(indice, std::move(tabulation));
}

}  // namespace zo
