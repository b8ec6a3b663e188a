// ooxml/wordml/sections/section_marker.cpp: places the markers, and finds sections through them.
#include "ooxml/wordml/sections/section_marker.h"

#include "ooxml/tree/document_visitor.h"
#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/body/paragraph.h"

namespace zo {
namespace {

// Puts a marker where each section of a body starts, and finds sections through these markers. The
// properties of a section come at its end, in a paragraph or as a child of the body, so placing
// them means walking the blocks and going back to the start of each section. The look-ups take the
// markers before an element, the last of which names its section. They are therefore right only
// while the markers match the blocks, and a change of sections calls for placing them again.
class CCollecteurSections final : public IVisiteurDocument {
public:
    std::vector<CElementW_sectPr*> sections;

    EVisite nDebutParagraphe(IParagrapheDocument& paragraphe) override {
        if (CElementW_sectPr* section = paragraphe.pclGetSection()) sections.push_back(section);
        return EVisite::Continue;
    }
};

/// The section properties among the body's children that no content follows, or null.
CElementW_sectPr* pclSectionFinale(const CElementW_body& corps) {
    for (size_t i = corps.nGetNombreEnfants(); i-- > 0 && corps.Enfant(i).nGetLongueur() == 0;) {
        if (auto* section = corps.Enfant(i).pclEn<CElementW_sectPr>()) return section;
    }
    return nullptr;
}

using Marques = std::span<CElementOOXML* const>;

/// The markers that stand before an element, in its body.
Marques MarquesAvant(const CElementOOXML& element) {
    const auto* corps = element.pclChercheAncetre<CElementW_body>();
    const size_t indice = corps ? corps->nIndiceDuBloc(element) : CConteneurOOXML::kAucun;
    return indice == CConteneurOOXML::kAucun ? Marques() : corps->MarquesSection().first(corps->nMarquesAvant(indice));
}

CElementW_sectPr* pclSectionDeLaDerniere(Marques marques) {
    return marques.empty() ? nullptr : marques.back()->pclEn<CMarqueSection>()->pclGetSection();
}

/// From the body's first marker to the section's own; empty when it has none.
Marques MarquesJusqua(const CElementW_sectPr& section) {
    // Several sections may end inside one block, and their markers then all stand before it. If A
    // and B end there, the list ends with A's marker and B's: for A, B's is dropped.
    Marques marques = MarquesAvant(section);
    while (!marques.empty() && pclSectionDeLaDerniere(marques) != &section) marques = marques.first(marques.size() - 1);
    return marques;
}

}  // namespace

EVisite CMarqueSection::vnVisiteModele2(IVisiteurDocument& visiteur) {
    return m_section ? visiteur.nSection(*m_section) : EVisite::Continue;
}

std::vector<CElementW_sectPr*> SectionsClosesPar(CElementOOXML& bloc) {
    if (auto* section = bloc.pclEn<CElementW_sectPr>()) return {section};
    CCollecteurSections collecteur;
    bloc.vnVisiteModele2(collecteur);
    return std::move(collecteur.sections);
}

void PlaceMarquesSection(CElementW_body& corps) {
    std::vector<ElementPossede> enfants;
    size_t debutSection = 0;
    for (ElementPossede& bloc : corps.RetireElements()) {
        // Old markers are left out, so placing twice gives the same body as placing once.
        if (bloc->pclEn<CMarqueSection>()) continue;
        const std::vector<CElementW_sectPr*> sections = SectionsClosesPar(*bloc);
        for (CElementW_sectPr* section : sections) {
            // For p1, p2 closing A, p3 and the final properties B, the result is A's marker, p1,
            // p2, B's marker, p3, B.
            enfants.insert(enfants.begin() + debutSection, std::make_unique<CMarqueSection>(*section));
            // A further section that ends in the same block gets its marker right before that
            // block.
            debutSection = enfants.size();
        }
        enfants.push_back(std::move(bloc));
        if (!sections.empty()) debutSection = enfants.size();
    }
    corps.InsereElements(0, std::move(enfants));
}

void AjouteSectionFinale(CElementW_body& corps) {
    if (CElementW_sectPr* finale = pclSectionFinale(corps)) {
        // Moved to the very end, past children of no length that may follow it; the markers are
        // placed only after this.
        corps.AjouteEnFin(finale->pclDetache());
    } else {
        corps.AjouteEnFin(std::make_unique<CElementW_sectPr>()).vCreeContenuParDefaut();
    }
    PlaceMarquesSection(corps);
}

CElementW_sectPr* pclSectionDe(const CElementOOXML& element) {
    return pclSectionDeLaDerniere(MarquesAvant(element));
}

CMarqueSection* pclMarqueDe(const CElementW_sectPr& section) {
    const Marques marques = MarquesJusqua(section);
    return marques.empty() ? nullptr : marques.back()->pclEn<CMarqueSection>();
}

CElementW_sectPr* CElementW_sectPr::pclGetSectionPrecedente() const {
    const Marques marques = MarquesJusqua(*this);
    // The last marker is the section's own. For the first section nothing is left without it, and
    // the answer is null.
    return marques.empty() ? nullptr : pclSectionDeLaDerniere(marques.first(marques.size() - 1));
}

CElementW_sectPr* CElementW_sectPr::pclGetPremiereSection() {
    const Marques marques = MarquesJusqua(*this);
    CElementW_sectPr* premiere = marques.empty() ? nullptr : pclSectionDeLaDerniere(marques.first(1));
    return premiere ? premiere : this;
}

}  // namespace zo
