// document/sections/section_doc.cpp: each change of a section with its record, and the command that makes it.
#include "document/sections/section_doc.h"

#include "document/document.h"
#include "document/stories/header_commands.h"
#include "document/undo/preserved_field.h"
#include "document/undo/property_command.h"
#include "document/visitors/section_queries.h"
#include "ooxml/wordml/editing/journal.h"

namespace zo {
namespace {

using Section = CElementW_sectPr;

/// The write of a value that lies in one child of the section.
template <auto Champ, auto Lit, auto Ecrit, class Valeur>
Ref<IRestauration> pclEcritChamp(Section& section, const Valeur& valeur) {
    // An equal value answers null before anything is preserved or written, so a write that changes
    // nothing leaves no step to undo.
    if ((section.*Lit)() == valeur) return nullptr;
    // Taken before the write, or it would keep the new value instead of the old one.
    Ref<IRestauration> restauration = pclPreserveChamp(section, Champ);
    (section.*Ecrit)(valeur);
    return restauration;
}

// The section keeps its lengths in twips: one that comes to the twips that it has is the one it has, though it reads
// back a little apart, and is no change.

Ref<IRestauration> pclEcritTaille(Section& section, STTaillePage taille) {
    // A negative side becomes 0, then both are brought to whole twips before the comparison, so
    // that rounding alone never counts as a change.
    const STTaillePage gardee{nMicronsEnTwipsEntiers(std::max(taille.largeur, 0)),
                              nMicronsEnTwipsEntiers(std::max(taille.hauteur, 0))};
    return pclEcritChamp<&Section::taille, &Section::GetTaillePage, &Section::SetTaillePage>(section, gardee);
}

// All the margins are compared and written as one value. None is clamped here, so a negative one
// goes through as it is.
Ref<IRestauration> pclEcritMarges(Section& section, const STMargesPage& m) {
    const STMargesPage gardees{nMicronsEnTwipsEntiers(m.haut),   nMicronsEnTwipsEntiers(m.gauche),
                               nMicronsEnTwipsEntiers(m.bas),    nMicronsEnTwipsEntiers(m.droite),
                               nMicronsEnTwipsEntiers(m.entete), nMicronsEnTwipsEntiers(m.piedDePage),
                               nMicronsEnTwipsEntiers(m.reliure)};
    return pclEcritChamp<&Section::marges, &Section::GetMarges, &Section::SetMarges>(section, gardees);
}

// Follows the order of pclEcritChamp, compare, preserve, write, but keeps the old start with
// pclPreserveValeur.
Ref<IRestauration> pclEcritDebut(Section& section, EDebutSection debut) {
    if (section.nGetTypeDebut() == debut) return nullptr;
    Ref<IRestauration> restauration = pclPreserveValeur(section, &Section::debut);
    section.SetTypeDebut(debut);
    return restauration;
}

/// Only the top and bottom margins can be negative.
STMargesPage Tourne(const STMargesPage& m, EOrientation vers) {
    // The absolute value of INT32_MIN does not fit an int32_t, so it is raised by one first:
    // INT32_MIN gives INT32_MAX, and -720 gives 720.
    const auto nAbsolue = [](int32_t marge) { return std::abs(std::max(marge, -INT32_MAX)); };
    // Top 10, left 20, bottom 30, right 40 become top 40, left 10, bottom 20, right 30. The old
    // top and bottom land on the sides, hence their absolute values.
    if (vers == EOrientation::Paysage)
        return {m.droite, nAbsolue(m.haut), m.gauche, nAbsolue(m.bas), m.entete, m.piedDePage, m.reliure};
    // The inverse turn: top 40, left 10, bottom 20, right 30 give back 10, 20, 30, 40. A sign lost
    // on the way to landscape does not come back.
    return {m.gauche, nAbsolue(m.bas), m.droite, nAbsolue(m.haut), m.entete, m.piedDePage, m.reliure};
}

// Turns the page as a whole: start, size, margins and orientation change together, and their
// restorations are gathered into one.
Ref<IRestauration> pclEcritOrientation(Section& section, EOrientation orientation, bool bRompContinue) {
    // This compares the stored orientation, not the dimensions: asking for the one already set
    // never swaps the sides, even if the page is wider than it is high.
    if (section.nGetOrientation() == orientation) return nullptr;
    CJournalEdition journal;
    // Only a section that really turns gets here, so a continuous one that already has the
    // orientation keeps its start.
    if (bRompContinue && section.nGetTypeDebut() == EDebutSection::Continu)
        journal.Ajoute(pclEcritDebut(section, EDebutSection::PageSuivante));
    const STTaillePage taille = section.GetTaillePage();
    // A square page swaps to the same size and writes nothing here; the margins and the
    // orientation still follow.
    journal.Ajoute(pclEcritTaille(section, {taille.hauteur, taille.largeur}));
    journal.Ajoute(pclEcritMarges(section, Tourne(section.GetMarges(), orientation)));
    // The orientation lies in the same child as the size, so what is preserved here already holds
    // the swapped sides; the earlier size is in the restoration added before it.
    journal.Ajoute(
        pclEcritChamp<&Section::taille, &Section::nGetOrientation, &Section::SetOrientation>(section, orientation));
    return journal.pclRestauration();
}

/// Has `modifie` change the column settings, which are made when there are none.
template <class Modifie>
Ref<IRestauration> pclEcritColonnes(Section& section, Modifie modifie) {
    // Taken before the settings may be made, so that for a section without any it keeps their
    // absence.
    Ref<IRestauration> restauration = pclPreserveChamp(section, &Section::colonnes);
    if (!section.colonnes) section.Assure(section.colonnes).vCreeContenuParDefaut();
    modifie(*section.colonnes);
    return restauration;
}

/// A length of a text column, which is never negative.
template <auto Lit, auto Ecrit>
Ref<IRestauration> pclEcritColonne(Section& section, size_t rang, int32_t longueur) {
    // Past this test the column settings exist, since a section without them is in the mode
    // Aucune.
    if (nGetModeColonnes(section) != EModeColonnes::Individuelles) return nullptr;
    const int32_t valeur = nMicronsEnTwipsEntiers(std::max(longueur, 0));
    const IColonneSection* colonne = section.colonnes->pclGetColonne(rang);
    // A rank beyond the last column changes nothing, and neither does a length that rounds to the
    // one already there.
    if (!colonne || (colonne->*Lit)() == valeur) return nullptr;
    return pclEcritColonnes(section,
                            [&](IColonnesSection& colonnes) { (colonnes.pclGetColonne(rang)->*Ecrit)(valeur); });
}

}  // namespace

// The mode is not stored as such: it follows from whether the column settings exist and, if so,
// from their equal-width flag.
EModeColonnes nGetModeColonnes(const ISectionDocument& section) {
    const IColonnesSection* colonnes = section.pclGetColonnes();
    if (!colonnes) return EModeColonnes::Aucune;
    return colonnes->bLargeursEgales() ? EModeColonnes::Egales : EModeColonnes::Individuelles;
}

// Equal columns give the number that the settings state, individual ones the number of columns
// listed. Without settings the answer is 0, not 1.
int32_t nGetNombreColonnes(const ISectionDocument& section) {
    const IColonnesSection* colonnes = section.pclGetColonnes();
    if (!colonnes) return 0;
    return colonnes->bLargeursEgales() ? colonnes->nGetNombre() : static_cast<int32_t>(colonnes->nCompteColonnes());
}

CSectionDoc::CSectionDoc(CDocument& document) : m_document(&document) {}

// The section is only remembered here; Sections() checks at each use that it still belongs to the
// document's package.
CSectionDoc::CSectionDoc(CDocument& document, CElementW_sectPr& section) : m_document(&document), m_section(&section) {}

CDocument* CSectionDoc::pclGetDocument() const {
    return m_document ? m_document->pclGetDocument() : nullptr;
}

CElementW_sectPr* CSectionDoc::pclGetSection() const {
    const std::vector<Section*> sections = Sections();
    return sections.empty() ? nullptr : sections.front();
}

std::vector<CElementW_sectPr*> CSectionDoc::Sections() const {
    // A section whose package is not the document's gives an empty list, which makes bEcrit answer
    // false and record nothing.
    if (!m_document || !m_section || m_section->pclGetPaquet() != m_document->pclGetPaquet()) return {};
    return {m_section.get()};
}

// Runs `ecriture` on each section and records the whole as one command. `aussi` adds further edits
// to the same journal, so they are undone with the sections.
bool CSectionDoc::bEcrit(Ecriture ecriture, Aussi aussi) {
    const CVerrouEcritureDocument verrou(m_document.get());
    const std::vector<Section*> sections = Sections();
    if (sections.empty()) return false;
    // The command's function owns the callbacks and refers to the sections through TRepere, so it
    // depends on nothing local to this call.
    auto ecritPartout = [reperes = std::vector<TRepere<Section>>(sections.begin(), sections.end()),
                         ecriture = std::move(ecriture), aussi = std::move(aussi)]() mutable {
        CJournalEdition journal;
        for (TRepere<Section>& repere : reperes) {
            // A section that its TRepere no longer yields is skipped; the others are still
            // written.
            if (Section* section = repere.get()) journal.Ajoute(ecriture(*section));
        }
        // Runs once, after all the sections, and only if one changed: with three sections of which
        // one already has the value, the journal holds two changes and `aussi` is called once.
        if (aussi && !journal.bEstVide()) aussi(journal);
        return journal.pclRestauration();
    };
    return bEnregistre<CCommandePropriete>(m_document.get(), STPorteePropriete::Section(true), std::move(ecritPartout));
}

bool CSectionDoc::SetOrientation(EOrientation orientation, const Aussi& aussi) {
    // bRompSectionContinue() is read once, at the call, so that every section is treated alike.
    return bEcrit([orientation, bRomp = bRompSectionContinue()](
                      Section& section) { return pclEcritOrientation(section, orientation, bRomp); },
                  aussi);
}

bool CSectionDoc::SetTaillePage(STTaillePage taille, const Aussi& aussi) {
    return bEcrit([taille](Section& section) { return pclEcritTaille(section, taille); }, aussi);
}

bool CSectionDoc::SetMarges(const STMargesPage& marges, const Aussi& aussi) {
    return bEcrit([marges](Section& section) { return pclEcritMarges(section, marges); }, aussi);
}

bool CSectionDoc::SetTypeDebut(EDebutSection debut, const Aussi& aussi) {
    return bEcrit([debut](Section& section) { return pclEcritDebut(section, debut); }, aussi);
}

bool CSectionDoc::SetPremierePageDistincte(bool bDistincte, const Aussi& aussi) {
    // The header or footer that the active story becomes, when it has to be made, is made in the setting's step.
    const CVerrouEcritureDocument verrou(m_document.get());
    // The group spans both the setting and the refresh below, which makes them one undo step.
    const CPorteeGroupe groupe(m_document.get());
    const bool bChange = bEcrit(
        [bDistincte](Section& section) {
            return pclEcritChamp<&Section::pageDeTitre, &Section::bPremierePageDifferente,
                                 &Section::SetPremierePageDifferente>(section, bDistincte);
        },
        aussi);
    // Without a change the active story stays as it is, so the refresh is left out.
    if (bChange) pclGetDocument()->RafraichitHistoireActive();
    return bChange;
}

bool CSectionDoc::ModifieEntetePied(bool bEntete, bool bCree, EGenrePage page) {
    const CVerrouEcritureDocument verrou(m_document.get());
    const CPorteeGroupe groupe(m_document.get());
    bool bChange = false;
    // The |= calls the function for every section, even after one has changed; a short-circuiting
    // || would stop at the first.
    for (Section* section : Sections())
        bChange |= zo::ModifieEntetePied(*pclGetDocument(), *section, page, bEntete, bCree);
    return bChange;
}

bool CSectionDoc::SetModeColonnes(EModeColonnes mode) {
    return bEcrit([mode](Section& section) -> Ref<IRestauration> {
        if (nGetModeColonnes(section) == mode) return nullptr;
        // Aucune removes the settings themselves, with the count, spacing and separator they hold,
        // rather than setting a flag.
        if (mode == EModeColonnes::Aucune) return section.pclSupprimeColonnes();
        return pclEcritColonnes(
            section, [&](IColonnesSection& colonnes) { colonnes.SetLargeursEgales(mode == EModeColonnes::Egales); });
    });
}

bool CSectionDoc::SetNombreColonnes(int32_t nombre) {
    // A negative count is refused before any lock is taken or command made.
    return nombre >= 0 && bEcrit([nombre](Section& section) -> Ref<IRestauration> {
               // A section without settings counts as 0, so asking it for 0 does not create any.
               if (nGetNombreColonnes(section) == nombre) return nullptr;
               // Individual columns are counted from their list, so the list itself has to change;
               // the stated number serves only equal columns.
               if (nGetModeColonnes(section) == EModeColonnes::Individuelles)
                   return section.colonnes->pclSetNombreColonnes(static_cast<size_t>(nombre));
               return pclEcritColonnes(section, [&](IColonnesSection& colonnes) { colonnes.SetNombre(nombre); });
           });
}

bool CSectionDoc::SetEspacementColonnes(int32_t longueur) {
    return bEcrit([espacement = nMicronsEnTwipsEntiers(std::max(longueur, 0))](Section& section) -> Ref<IRestauration> {
        // Only equal columns share one spacing; individual ones take theirs from
        // SetEspacementApresColonne. The mode is tested first because the settings may be absent.
        if (nGetModeColonnes(section) != EModeColonnes::Egales || section.colonnes->nGetEspacement() == espacement)
            return nullptr;
        return pclEcritColonnes(section, [&](IColonnesSection& colonnes) { colonnes.SetEspacement(espacement); });
    });
}

bool CSectionDoc::SetLargeurColonne(size_t colonne, int32_t largeur) {
    return bEcrit([=](Section& section) {
        return pclEcritColonne<&IColonneSection::nGetLargeur, &IColonneSection::SetLargeur>(section, colonne, largeur);
    });
}

bool CSectionDoc::SetEspacementApresColonne(size_t colonne, int32_t espacement) {
    return bEcrit([=](Section& section) {
        return pclEcritColonne<&IColonneSection::nGetEspacement, &IColonneSection::SetEspacement>(section, colonne,
                                                                                                  espacement);
    });
}

bool CSectionDoc::SetLigneSeparation(bool bLigne) {
    return bEcrit([bLigne](Section& section) -> Ref<IRestauration> {
        // Absent settings count as no line: asking for none leaves them absent, while asking for
        // one creates them.
        if ((section.colonnes && section.colonnes->bSeparateur()) == bLigne) return nullptr;
        return pclEcritColonnes(section, [&](IColonnesSection& colonnes) { colonnes.SetSeparateur(bLigne); });
    });
}

// Found afresh from the range's current extent at each call, so the list follows the range as it
// moves. A range without a story gives none.
std::vector<CElementW_sectPr*> CSectionsPlage::Sections() const {
    const IDocument* histoire = m_plage->piGetHistoire();
    if (!histoire) return {};
    const STEtendue etendue = m_plage->Etendue();
    std::vector<Section*> sections;
    for (ISectionDocument* section :
         CVisiteurSectionsPlage(etendue.debut, etendue.nLongueur()).Execute(histoire->pclGetRacine()))
        sections.push_back(section->pclGetElement()->pclEn<Section>());
    return sections;
}

}  // namespace zo
