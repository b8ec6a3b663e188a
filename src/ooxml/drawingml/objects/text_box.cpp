// ooxml/drawingml/objects/text_box.cpp: the tables of a text box and of its body properties.
#include "ooxml/drawingml/objects/text_box.h"

#include "ooxml/drawingml/objects/default_content.h"
#include "ooxml/tree/tables.h"
#include "ooxml/values/vocabulary.h"
#include "ooxml/wordml/body/blocks.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/body/revisions.h"

namespace zo {
namespace {

constexpr STEnfant kEnfantsContenu[] = {Famille(kBlocs)};

constexpr STAttribut kAttributsZone[] = {Attribut<&CElementWps_txbx::id, kRenvoi16>("id").SaufSi(0)};
constexpr STEnfant kEnfantsZone[] = {
    Emplacement<&CElementWps_txbx::contenu>("w:txbxContent"),
    Emplacement<&CElementWps_txbx::extensions>("wps:extLst"),
};

constexpr STAttribut kAttributsZoneLiee[] = {
    Attribut<&CElementWps_linkedTxbx::id, kRenvoi16>("id"),
    Attribut<&CElementWps_linkedTxbx::rang, kRenvoi16>("seq"),
};
constexpr STEnfant kEnfantsZoneLiee[] = {Emplacement<&CElementWps_linkedTxbx::extensions>("wps:extLst")};

constexpr auto kAncragesTexte = Vocabulaire(EAncrageTexte::Bas, {"b", "ctr", "dist", "just", "t"});

// The anchor and the four insets are written always, a body read without them too: each then writes the value that
// the file gives an absent one (top, 91440 EMU at the sides, 45720 above and below), so the saved file means what the
// read one did, and a word-processing shape's body inherits nothing that an explicit value would hide.
constexpr STAttribut kAttributsCorps[] = {
    Attribut<&CElementWps_bodyPr::ancrage, kAncragesTexte>("anchor"),
    Attribut<&CElementWps_bodyPr::rotation>("rot").SaufSi(0),
    Attribut<&CElementWps_bodyPr::margeGauche, kEmu>("lIns"),
    Attribut<&CElementWps_bodyPr::margeDroite, kEmu>("rIns"),
    Attribut<&CElementWps_bodyPr::margeHaut, kEmu>("tIns"),
    Attribut<&CElementWps_bodyPr::margeBas, kEmu>("bIns"),
    Attribut<&CElementWps_bodyPr::bResteDroit>("upright").SaufSi(false),
};
constexpr STEnfant kEnfantsCorps[] = {
    Liste<CElementA_noAutofit>("a:noAutofit"),
    Liste<CElementA_spAutoFit>("a:spAutoFit"),
    Liste<CElementA_normAutofit>("a:normAutofit"),
};

}  // namespace

const STSchema CElementW_txbxContent::kSchema{.enfants = kEnfantsContenu};
const STSchema CElementWps_txbx::kSchema{.attributs = kAttributsZone, .enfants = kEnfantsZone};
const STSchema CElementWps_linkedTxbx::kSchema{.attributs = kAttributsZoneLiee, .enfants = kEnfantsZoneLiee};
const STSchema CElementWps_bodyPr::kSchema{.attributs = kAttributsCorps, .enfants = kEnfantsCorps};

STNomLu CElementW_txbxContent::NomLu() const {
    std::string_view reserve = m_sNom;
    return reserve.empty() ? STNomLu{Nom()} : RepriseNom(reserve);
}

void CElementW_txbxContent::vCreeContenuParDefaut() {
    AjouteEnFin(std::make_unique<CElementW_p>());
}

void CElementW_txbxContent::vApresLecture() {
    AccepteRevisionsMarquesParagraphe(*this);
}

// Deleted text among the blocks goes, as it does among a content control's.
void CElementW_txbxContent::vAjouteEnfant(ElementPossede enfant) {
    if (!bAccepteRevisionEnfant(*enfant, *this)) CElementDecrit::vAjouteEnfant(std::move(enfant));
}

void CElementW_txbxContent::vEcrit(CContexteEcritureXML& contexte) const {
    CElementDecrit::vEcrit(contexte);
    EcritParagrapheSiAucunBloc(*this, contexte);
}

void CElementWps_txbx::vCreeContenuParDefaut() {
    AssureAvecContenu(*this, contenu);
}

// The content is known by its local name in any namespace, so that none is lost with its text. One without a namespace
// is written in the usual one.
ElementPossede CElementWps_txbx::pclCreeEnfant(const STNomLu& nom) {
    if (nom.local != "txbxContent" || nom.espace == EEspaceNoms::W) return CElementOOXML::pclCreeEnfant(nom);
    return nom.espace == EEspaceNoms::Aucun ? pclCree<CElementW_txbxContent>() : pclCree<CElementW_txbxContent>(nom);
}

int64_t& CElementWps_bodyPr::Marge(EMargeTexte marge) {
    switch (marge) {
        case EMargeTexte::Gauche: return margeGauche;
        case EMargeTexte::Haut: return margeHaut;
        case EMargeTexte::Droite: return margeDroite;
        default: return margeBas;
    }
}

}  // namespace zo
