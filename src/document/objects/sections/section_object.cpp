// document/objects/sections/section_object.cpp: the members of a section, in the language's units and codes.
#include "document/objects/sections/section_object.h"

#include <algorithm>

#include "document/document.h"
#include "document/objects/remembered_values.h"
#include "document/objects/sections/column_objects.h"
#include "document/objects/sections/header_objects.h"
#include "document/visitors/section_queries.h"
#include "runtime/geometry/millimetres.h"

namespace zo {
namespace {

/// By `ETypeSautSection`, from 1.
constexpr std::array kDebuts{EDebutSection::PageSuivante, EDebutSection::PagePaire, EDebutSection::PageImpaire,
                             EDebutSection::Continu};

struct STPage {
    explicit STPage(const ISectionDocument& section) : marges(section.GetMarges()), taille(section.GetTaillePage()) {}

    /// By `ELongueurSection`.
    int32_t& operator[](size_t longueur) {
        return *std::array{&marges.haut,   &marges.bas,        &marges.gauche,  &marges.droite,
                           &marges.entete, &marges.piedDePage, &taille.hauteur, &taille.largeur}[longueur];
    }

    STMargesPage marges;
    STTaillePage taille;
};

}  // namespace

ETypeSautSection eTypeSautDe(EDebutSection debut) {
    const auto place = std::ranges::find(kDebuts, debut);
    return place == kDebuts.end() ? ETypeSautSection::PageSuivante
                                  : static_cast<ETypeSautSection>(place - kDebuts.begin() + 1);
}

void CDocSectionVM::Attache(IDocument* histoire, CElementW_sectPr& section) {
    CDocument* document = histoire ? histoire->pclGetDocument() : nullptr;
    Attache(document, document ? Cree<CSectionDoc>(*document, section) : nullptr);
}

CDocSectionVM::STDescription CDocSectionVM::LitDescription() const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const CElementW_sectPr* section = pclGetSection();
    if (!section) return *m_description;
    STDescription description{.orientation = static_cast<int32_t>(section->nGetOrientation()),
                              .typeDebut = static_cast<int32_t>(eTypeSautDe(section->nGetTypeDebut())),
                              .bPremierePageDistincte = section->bPremierePageDifferente()};
    STPage page(*section);
    for (size_t i = 0; i < description.longueurs.size(); ++i) description.longueurs[i] = dEnMillimetres(page[i]);
    return description;
}

int32_t CDocSectionVM::nGetOrientation() const {
    return LitDescription().orientation;
}

template <class Change, class Ecriture>
void CDocSectionVM::Modifie(Change change, Ecriture ecrit, CXError& erreur) {
    // The memory is shared with the steps, which an undo on another thread runs under this lock.
    const CVerrouEcritureDocument verrou(piGetHistoire());
    STDescription apres = *m_description;
    change(apres);
    if (!pclGetSection()) {
        std::swap(*m_description, apres);
        return;
    }
    // Written beside the section, the description would keep what an undo took back, and answer it once the section is
    // gone.
    if (!ecrit(*Cible(), RetientDansLeMemePas(m_description, std::move(apres)))) bSignaleRefus(piGetHistoire(), erreur);
}

void CDocSectionVM::SetOrientation(int32_t orientation, CXError& erreur) {
    if (orientation != 0 && orientation != 1) return;
    Modifie([&](STDescription& description) { description.orientation = orientation; },
            [&](CSectionDoc& section, const CSectionDoc::Aussi& aussi) {
                return section.SetOrientation(static_cast<EOrientation>(orientation), aussi);
            },
            erreur);
}

double CDocSectionVM::dGetLongueur(ELongueurSection longueur) const {
    return LitDescription().longueurs[static_cast<size_t>(longueur)];
}

void CDocSectionVM::SetLongueur(ELongueurSection longueur, double valeur, CXError& erreur) {
    Modifie([&](STDescription& description) { description.longueurs[static_cast<size_t>(longueur)] = valeur; },
            [&](CSectionDoc& modele, const CSectionDoc::Aussi& aussi) {
                const CVerrouEcritureDocument verrou(piGetHistoire());
                const CElementW_sectPr* section = modele.pclGetSection();
                if (!section) return true;
                STPage page(*section);
                // A file holds no other negative length of a page: it would be refused.
                const bool bSigne = longueur == ELongueurSection::Haut || longueur == ELongueurSection::Bas;
                page[static_cast<size_t>(longueur)] =
                    bSigne ? nMicronsArrondis(valeur) : std::max(nMicronsArrondis(valeur), 0);
                return longueur >= ELongueurSection::Hauteur ? modele.SetTaillePage(page.taille, aussi)
                                                             : modele.SetMarges(page.marges, aussi);
            },
            erreur);
}

int32_t CDocSectionVM::nGetTypeDebut() const {
    return LitDescription().typeDebut;
}

/// A continuous start (4) reaches the document like the other three: kept in the object alone, it would answer success
/// for a section that still starts on a new page, and a paragraph could give a continuous start to a new break only.
void CDocSectionVM::SetTypeDebut(int32_t type, CXError& erreur) {
    if (type < 1 || type > std::ssize(kDebuts)) return;
    Modifie([&](STDescription& description) { description.typeDebut = type; },
            [&](CSectionDoc& section, const CSectionDoc::Aussi& aussi) {
                return section.SetTypeDebut(kDebuts[type - 1], aussi);
            },
            erreur);
}

bool CDocSectionVM::bGetPremierePageDistincte() const {
    return LitDescription().bPremierePageDistincte;
}

void CDocSectionVM::SetPremierePageDistincte(bool bDistincte, CXError& erreur) {
    Modifie([&](STDescription& description) { description.bPremierePageDistincte = bDistincte; },
            [&](CSectionDoc& section, const CSectionDoc::Aussi& aussi) {
                return section.SetPremierePageDistincte(bDistincte, aussi);
            },
            erreur);
}

int32_t CDocSectionVM::nGetNumeroSection() const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    const CElementW_sectPr* section = pclGetSection();
    return section ? std::max(nIndexSection(piGetHistoire()->pclGetRacine(), section), 1) : 1;
}

Ref<CDocSectionEnteteVM> CDocSectionVM::pclGetEntetes() const {
    auto entetes = Cree<CDocSectionEnteteVM>(true);
    entetes->Attache(piGetHistoire(), Cible());
    return entetes;
}

Ref<CDocSectionEnteteVM> CDocSectionVM::pclGetPiedsDePage() const {
    auto pieds = Cree<CDocSectionEnteteVM>(false);
    pieds->Attache(piGetHistoire(), Cible());
    return pieds;
}

Ref<CDocFormatMulticolonneVM> CDocSectionVM::pclGetMulticolonne() const {
    return pclCreeAttache<CDocFormatMulticolonneVM>(piGetHistoire(), Cible());
}

void CDocSectionVM::vCopieDepuis(const CDocSectionVM& source, const STAppel& appel) {
    if (&source == this) return;
    if (source.Cible()) {
        // The source's values, which it answers once the section is gone, in a memory of its own: the one that it had
        // is shared with the steps of the section that it stood for, whose undo would go on changing what it answers.
        auto description = std::make_shared<STDescription>(*source.m_description);
        CObjetDocument::vCopieDepuis(source, appel);
        m_description = std::move(description);
        return;
    }
    const STDescription valeurs = *source.m_description;
    SetOrientation(valeurs.orientation, appel.erreur);
    for (size_t i = 0; i < valeurs.longueurs.size(); ++i)
        SetLongueur(static_cast<ELongueurSection>(i), valeurs.longueurs[i], appel.erreur);
    SetTypeDebut(valeurs.typeDebut, appel.erreur);
    SetPremierePageDistincte(valeurs.bPremierePageDistincte, appel.erreur);
}

void CDocSectionVM::vReinitialise(const STAppel&) {
    // Not the shared memory, which the steps of the section that it stood for would go on changing.
    auto description = std::make_shared<STDescription>();
    Detache();
    m_description = std::move(description);
}

}  // namespace zo
