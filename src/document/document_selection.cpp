// document/document_selection.cpp: what the host's control asks about the active story and its selection.
#include "abi/vm_element.h"
#include "document/document.h"
#include "document/visitors/bookmarks.h"
#include "document/visitors/section_queries.h"
#include "ooxml/wordml/sections/section.h"

namespace zo {
namespace {

struct CCollectionSections final : CObjetRefCompte<ICollectionSections> {
    uint32_t nGetNombre() const override { return static_cast<uint32_t>(sections.size()); }
    IElementVM* piGetElement(uint32_t indice) const override {
        return indice < sections.size() ? sections[indice].get() : nullptr;
    }

    std::vector<Ref<IElementVM>> sections;
};

}  // namespace

bool CDocument::bEstHistoireActive(EGenreHistoire genre, uint32_t, int32_t page) const {
    const STHistoireActive etat = m_active.Etat();
    return etat.genre == genre && (genre == EGenreHistoire::Corps || etat.page == page);
}

ECategorieHistoire CDocument::GetCategorieHistoireActive(ECategorieHistoire& sousGenre, uint64_t& element) const {
    const STHistoireActive etat = m_active.Etat();
    sousGenre = etat.sousGenre;
    element = etat.element;
    return eCategorieDe(etat.genre);
}

STHistoireActive CDocument::GetHistoireActive(STPlageOrdonnee& selection, bool bOrdreAncre) {
    const CVerrouLectureDocument verrou(this);
    selection = pclGetSuiviSelectionActive()->GetPlageOrdonnee(bOrdreAncre);
    return m_active.Etat();
}

bool CDocument::ChangeHistoireActive(const STHistoireActive& cible, uint32_t drapeau) {
    return m_active.bChange(cible, true, drapeau);
}

bool CDocument::bAllerASignet(std::u16string_view nom) {
    Ref<CPlageDocument> plage;
    {
        const CVerrouLectureDocument verrou(this);
        const std::optional<STSignet> signet = ChercheSignet(pclGetRacine(), nom);
        if (!signet) return false;
        plage = pclCreePlageDocument(piGetPorteurDe(signet->racine), signet->etendue);
    }
    const Ref<IDocument> histoire = plage->piGetDocument();
    if (!histoire || !ActiveHistoire(*histoire)) return false;
    // Several references may lead to one header: the holder that was entered is the one whose caret shows. A load on
    // another thread may let that holder go; its caret is held here.
    Ref<CSuiviSelection> suivi;
    {
        const CVerrouLectureDocument verrou(this);
        suivi = Ref(pclGetSuiviSelectionActive());
    }
    suivi->SetPlage(plage->nGetDebut(), 0);
    return true;
}

Ref<IElementVM> CDocument::pclGetFragmentSelection() {
    const CVerrouLectureDocument verrou(this);
    const auto cree = ServicesDocument().creeFragment;
    return cree ? cree(pclCreePlageDocument(&HistoireActive(), pclGetSuiviSelectionActive()->Etendue())) : nullptr;
}

Ref<ICollectionSections> CDocument::pclGetSectionsSelection() {
    const CVerrouLectureDocument verrou(this);
    const auto cree = ServicesDocument().creeSection;
    if (!cree) return nullptr;
    // A header, a footer or a text box is in the section where it was entered from, whatever the body's selection. A
    // selection that ends where a section begins holds nothing of that section, which is left out.
    const STEtendue etendue =
        &HistoireActive() != this ? STEtendue::De(m_active.Etat().position, 0) : pclGetSuiviSelection()->Etendue();
    const auto collection = Cree<CCollectionSections>();
    for (ISectionDocument* section : CVisiteurSectionsPlage(etendue.debut, etendue.nLongueur()).Execute(pclGetRacine()))
        collection->sections.push_back(cree(*this, *section->pclGetElement()->pclEn<CElementW_sectPr>()));
    return collection;
}

Ref<IObjetRefCompte> CDocument::pclGetResumeMiseEnForme() {
    return pclResume(ServicesDocument().resumeMiseEnForme);
}

Ref<IObjetRefCompte> CDocument::pclGetResumeParagraphe() {
    return pclResume(ServicesDocument().resumeParagraphe);
}

Ref<IObjetRefCompte> CDocument::pclResume(STServicesDocument::Resume resume) {
    if (!resume) return nullptr;
    const CVerrouLectureDocument verrou(this);
    IDocument& histoire = HistoireActive();
    const CVerrouLectureDocument verrouHistoire(histoire);
    // Headers and footers are only ever shown on pages.
    const IPagesDocument* pages = piGetPages();
    const EModeVue mode = pages && !bHistoireActiveHorsCorps() ? pages->vGetModeVue() : EModeVue::Page;
    return resume(histoire, histoire.pclGetSuiviSelection()->Etendue(), mode);
}

}  // namespace zo
