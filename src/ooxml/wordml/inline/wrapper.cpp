// ooxml/wordml/inline/wrapper.cpp: the names and the children of the wrappers.
#include "ooxml/wordml/inline/wrapper.h"

#include <algorithm>

#include "ooxml/tree/tables.h"
#include "ooxml/wordml/body/content_control.h"
#include "ooxml/wordml/body/revisions.h"

namespace zo {

const STSchema CElementEnveloppe::kSchema{};

namespace {

constexpr STEnfant kLignesEnveloppes[] = {
    Liste<CElementEnveloppe, EEnveloppe::SmartTag>("w:smartTag"),
    Liste<CElementEnveloppe, EEnveloppe::CustomXml>("w:customXml"),
    Liste<CElementEnveloppe, EEnveloppe::Dir>("w:dir"),
    Liste<CElementEnveloppe, EEnveloppe::Bdo>("w:bdo"),
};

}  // namespace

constinit const FamilleEnfants kEnveloppes = kLignesEnveloppes;

std::string_view CElementEnveloppe::pszGetNom() const {
    switch (m_eGenre) {
        case EEnveloppe::SmartTag: return "smartTag";
        case EEnveloppe::CustomXml: return "customXml";
        case EEnveloppe::Dir: return "dir";
        case EEnveloppe::Bdo: return "bdo";
    }
    return {};
}

ElementPossede CElementEnveloppe::pclCreeEnfant(const STNomLu& nom) {
    CElementOOXML* porteur = pclGetParent();
    if (!porteur) return CElementDecrit::pclCreeEnfant(nom);
    ElementPossede enfant = porteur->pclCreeEnfant(nom);
    enfant->SetParent(this);
    return enfant;
}

void CElementEnveloppe::vAjouteEnfant(ElementPossede enfant) {
    if (!bAccepteRevisionEnfant(*enfant, *this)) CConteneurOOXML::vAjouteEnfant(std::move(enfant));
}

bool bProprietesEnveloppe(const CElementOOXML& enfant) {
    static constexpr STNom kProprietes[] = {"w:customXmlPr", "w:smartTagPr", "w:sdtEndPr"};
    return std::ranges::find(kProprietes, enfant.Nom()) != std::end(kProprietes);
}

bool bEstEnveloppe(const CElementOOXML& element) {
    switch (element.nGetTypeElement()) {
        case ETypeElement::W_sdt:
        case ETypeElement::W_sdtContent: return true;
        // A wrapper's class serves four names, and has the type of elements that no class describes: only those ask
        // for the cast, which every block of a story would otherwise pay.
        case ETypeElement::Inconnu: return element.pclEn<CElementEnveloppe>();
        default: return false;
    }
}

}  // namespace zo
