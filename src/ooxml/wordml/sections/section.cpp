// ooxml/wordml/sections/section.cpp: the table of `w:sectPr`, its page and its columns.
#include "ooxml/wordml/sections/section.h"

#include <algorithm>

#include "ooxml/tree/tables.h"
#include "ooxml/values/vocabulary.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/sections/header_footer.h"
#include "ooxml/wordml/tables/property_merge.h"

namespace zo {
namespace {

// Binds the children of `w:sectPr` to the section's fields by a table, and reads and changes its
// page, margins, start, borders and columns. The elements hold twips and the interface speaks
// micrometres, so getters and setters convert between them. A getter answers for a missing child
// without making it, while a setter makes the child first. Merging a second set takes the named
// settings first, then drops what would clash from its list, and only then moves the rest over.
constexpr auto kDebuts =
    Vocabulaire(EDebutSection::PageSuivante, {"nextPage", "nextColumn", "continuous", "evenPage", "oddPage"});

constexpr STEnfant kLignesReferences[] = {
    Liste<CElementW_headerReference>("w:headerReference"),
    Liste<CElementW_footerReference>("w:footerReference"),
};
constexpr FamilleEnfants kReferences = kLignesReferences;

// The rows stand in the order that WordprocessingML sets for the children of `w:sectPr`; a new row
// belongs at its place in that order, not at the end.
constexpr STEnfant kEnfantsSectPr[] = {
    Famille(kReferences),
    Conserve("w:footnotePr"),
    Conserve("w:endnotePr"),
    Valeur<&CElementW_sectPr::debut, kDebuts>("w:type"),
    Emplacement<&CElementW_sectPr::taille>("w:pgSz"),
    Emplacement<&CElementW_sectPr::marges>("w:pgMar"),
    Conserve("w:paperSrc"),
    Emplacement<&CElementW_sectPr::bordures>("w:pgBorders"),
    Conserve("w:lnNumType"),
    Emplacement<&CElementW_sectPr::numerotation>("w:pgNumType"),
    Emplacement<&CElementW_sectPr::colonnes>("w:cols"),
    Conserve("w:formProt"),
    Conserve("w:vAlign"),
    Conserve("w:noEndnote"),
    Emplacement<&CElementW_sectPr::pageDeTitre>("w:titlePg"),
    Conserve("w:textDirection"),
    Conserve("w:bidi"),
    Conserve("w:rtlGutter"),
    Emplacement<&CElementW_sectPr::grille>("w:docGrid"),
    Conserve("w:printerSettings"),
    Conserve("w:sectPrChange"),
};

/// A child of the section, which is given the content that it has in a new document when it is missing.
template <class T>
T& AssureGarni(CElementW_sectPr& section, CEnfant<T>& enfant) {
    // Only a child made here is filled: one that is already there keeps its gaps.
    if (!enfant) section.Assure(enfant).vCreeContenuParDefaut();
    return *enfant;
}

// Serves both directions, the unit function being the only difference. The result is filled by
// position, so the order must stay that of `TMargesPage`: top, left, bottom, right.
STMargesPage Convertit(const STMargesPage& marges, int32_t (*unite)(int64_t)) {
    return {unite(marges.haut),   unite(marges.gauche),     unite(marges.bas),    unite(marges.droite),
            unite(marges.entete), unite(marges.piedDePage), unite(marges.reliure)};
}

int32_t nTwipsLus(const std::optional<CLongueur<int32_t>>& longueur) {
    return longueur.value_or(0);
}

STMargesPage MargesLues(const STMargesTwips& m) {
    return {nTwipsLus(m.haut),   nTwipsLus(m.gauche),     nTwipsLus(m.bas),    nTwipsLus(m.droite),
            nTwipsLus(m.entete), nTwipsLus(m.piedDePage), nTwipsLus(m.reliure)};
}

}  // namespace

STRectangleMarges ISectionDocument::GetRectangleMarges() const {
    const STMargesPage marges = GetMarges();
    // The rectangle is also filled by position, but begins with the left side and not with the
    // top.
    return {marges.gauche, marges.haut, marges.droite, marges.bas};
}

void ISectionDocument::SetRectangleMarges(const STRectangleMarges& rectangle) {
    // Read first, so that the three distances that a rectangle lacks go back as they were. Without
    // a `w:pgMar` these are the defaults of 708, 708 and 0 twips, which are then stored.
    const STMargesPage marges = GetMarges();
    SetMarges({rectangle.haut, rectangle.gauche, rectangle.bas, rectangle.droite, marges.entete, marges.piedDePage,
               marges.reliure});
}

const STSchema CElementW_sectPr::kSchema{.enfants = kEnfantsSectPr};

void CElementW_sectPr::PrendManquantes(CElementW_sectPr& seconde) {
    const auto prend = [&](auto& champ, auto& autre) { PrendSiAbsent(*this, champ, seconde, autre); };
    prend(debut, seconde.debut);
    prend(taille, seconde.taille);
    prend(marges, seconde.marges);
    prend(bordures, seconde.bordures);
    prend(numerotation, seconde.numerotation);
    prend(colonnes, seconde.colonnes);
    prend(pageDeTitre, seconde.pageDeTitre);
    prend(grille, seconde.grille);
    // A reference of a type that this one has would take the place of its own, the later of two serving.
    const auto bAMeme = [this](const IReferenceEntetePied& autre) {
        return std::ranges::any_of(Enfants(), [&](const ElementPossede& enfant) {
            const auto* reference = dynamic_cast<const IReferenceEntetePied*>(enfant.get());
            return reference && reference->nGetGenreReference() == autre.nGetGenreReference();
        });
    };
    // A setting that it only keeps, such as the vertical alignment, comes once in a valid file: the first's stands.
    const auto bGardeDeja = [this](const CElementOOXML& autre) {
        return autre.nGetTypeElement() == ETypeElement::Inconnu &&
               std::ranges::any_of(Enfants(), [&](const ElementPossede& enfant) {
                   return enfant->nGetTypeElement() == ETypeElement::Inconnu && enfant->NomLu() == autre.NomLu();
               });
    };
    // Goes down from the end, since a removal shifts only the children after it. The comparison is
    // with this section's list alone, and must end before anything joins it: two references of one
    // type in `seconde` both come over when this one has none.
    for (size_t i = seconde.nGetNombreEnfants(); i-- > 0;) {
        const auto* reference = dynamic_cast<const IReferenceEntetePied*>(&seconde.Enfant(i));
        if ((reference && bAMeme(*reference)) || bGardeDeja(seconde.Enfant(i))) seconde.RetireElementTableau(i);
    }
    // The list is written in its own order: what it takes goes at its rank among the first's, so that a reference
    // does not follow the settings that it keeps.
    AttributsConserves().AjouteManquants(seconde.AttributsConserves());
    for (ElementPossede& reste : seconde.RetireElements()) {
        if (kSchema.nRangValeur(reste->Nom())) {
            vAjouteEnfant(std::move(reste));
        } else {
            InsereSelonSchema(std::move(reste));
        }
    }
}

void CElementW_sectPr::vCreeContenuParDefaut() {
    AssureGarni(*this, taille);
    AssureGarni(*this, marges);
    AssureGarni(*this, colonnes);
    AssureGarni(*this, grille);
}

STTaillePage CElementW_sectPr::GetTaillePage() const {
    // A missing `w:pgSz` means A4, 11906 by 16838 twips or about 210 by 297 mm. One that is there
    // without a width answers 0 for it, not A4.
    return {nTwipsVersMicrons(taille ? uint32_t{taille->largeur.value_or(0)} : CElementW_pgSz::kLargeurA4),
            nTwipsVersMicrons(taille ? uint32_t{taille->hauteur.value_or(0)} : CElementW_pgSz::kHauteurA4)};
}

void CElementW_sectPr::SetTaillePage(STTaillePage nouvelle) {
    // A length that comes back to the twips it has keeps the measure that the file gave it in.
    ChangeLongueur(Assure(taille).largeur, std::max(nMicronsVersTwips(nouvelle.largeur), 0));
    // The line above has made sure of `taille`. The floor at 0 is needed because the lengths are
    // unsigned, where -1 would wrap round to a huge size.
    ChangeLongueur(taille->hauteur, std::max(nMicronsVersTwips(nouvelle.hauteur), 0));
}

STMargesPage CElementW_sectPr::GetMarges() const {
    return Convertit(MargesLues(marges ? marges->twips : CElementW_pgMar::kParDefaut), nTwipsVersMicrons);
}

void CElementW_sectPr::SetMarges(const STMargesPage& nouvelles) {
    STMargesTwips& twips = Assure(marges).twips;
    const STMargesPage converties = Convertit(nouvelles, nMicronsVersTwips);
    // Each margin is compared alone, so a new top margin leaves the measures of the other six as
    // the file gave them. There is no floor at 0 as for the page size: margins are signed.
    ChangeLongueur(twips.haut, converties.haut);
    ChangeLongueur(twips.gauche, converties.gauche);
    ChangeLongueur(twips.bas, converties.bas);
    ChangeLongueur(twips.droite, converties.droite);
    ChangeLongueur(twips.entete, converties.entete);
    ChangeLongueur(twips.piedDePage, converties.piedDePage);
    ChangeLongueur(twips.reliure, converties.reliure);
}

void CElementW_sectPr::SetOrientation(EOrientation orientation) {
    // Width and height are not swapped; a caller that turns the page sets the size too. The size
    // is filled when it is made, because an empty `w:pgSz` would turn the A4 that was answered
    // before into 0 by 0.
    AssureGarni(*this, taille).orientation = orientation;
}

EDebutSection CElementW_sectPr::nGetTypeDebut() const {
    return debut == EDebutSection::Aucun ? EDebutSection::PageSuivante : debut;
}

void CElementW_sectPr::SetTypeDebut(EDebutSection nouveau) {
    // The next page is the default and is held as `Aucun`, like a section without `w:type`;
    // `nGetTypeDebut` turns it back.
    debut = nouveau == EDebutSection::PageSuivante ? EDebutSection::Aucun : nouveau;
}

CElementW_Bordure* CElementW_sectPr::pclGetBordurePage(ECoteBordure cote) const {
    if (!bordures) return nullptr;
    for (CElementW_Bordure* bordure :
         {bordures->haut.get(), bordures->bas.get(), bordures->gauche.get(), bordures->droite.get()}) {
        // The border's own `cote` decides, not the field it stands in; a side without a border is
        // null and is passed over.
        if (bordure && bordure->cote == cote) return bordure;
    }
    return nullptr;
}

void CElementW_sectPr::SetPremierePageDifferente(bool bDifferente) {
    if (bDifferente) {
        Assure(pageDeTitre).valeur = true;
    } else {
        // The element itself must go, since one without a value means on. First-page references
        // stay in the list, and serve again when the setting comes back.
        pclPlace(pageDeTitre, nullptr);
    }
}

bool CElementW_sectPr::bMultiColonne() const {
    // With equal widths the stated number counts; otherwise the columns themselves do, so a stated
    // 3 over two columns gives 2.
    return colonnes && (colonnes->bLargeursEgales() ? colonnes->nombre > 1 : colonnes->nCompteColonnes() > 1);
}

Ref<IRestauration> CElementW_sectPr::pclCreeColonnes() {
    if (colonnes) return nullptr;
    CJournalEdition journal;
    // Made through the journal, so that the answer can undo it; a plain `Assure` would leave no
    // trace there.
    journal.Assure(*this, colonnes).vCreeContenuParDefaut();
    return journal.pclRestauration();
}

Ref<IRestauration> CElementW_sectPr::pclSupprimeColonnes() {
    CJournalEdition journal;
    if (colonnes) journal.Retire(*colonnes);
    return journal.pclRestauration();
}

}  // namespace zo
