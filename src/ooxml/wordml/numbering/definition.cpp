// ooxml/wordml/numbering/definition.cpp: the tables of a definition and of a picture bullet.
#include "ooxml/wordml/numbering/definition.h"

#include <algorithm>

#include "ooxml/drawingml/vml/vml_shape.h"
#include "ooxml/package/relationships.h"
#include "ooxml/tree/alternate_content.h"
#include "ooxml/tree/tables.h"
#include "ooxml/wordml/editing/relation_ids.h"
#include "ooxml/wordml/numbering/level.h"

namespace zo {
namespace {

const CElementOOXML* pclImageOfferte(const CElementMc_AlternateContent& alternatives);

/// The picture of a branch, or the one that an alternate content in it offers. The reader nests no element deeper than
/// the XML service delivers, which bounds the recursion.
const CElementOOXML* pclImageDe(const CConteneurOOXML* branche) {
    if (!branche) return nullptr;
    if (const CElementOOXML* image = branche->pclChercheEnfantParType(ETypeElement::W_pict)) return image;
    for (const ElementPossede& enfant : branche->Enfants()) {
        const auto* imbriquees = enfant->pclEn<CElementMc_AlternateContent>();
        if (const CElementOOXML* image = imbriquees ? pclImageOfferte(*imbriquees) : nullptr) return image;
    }
    return nullptr;
}

/// The picture of the chosen branch, else of the first other one that holds a picture: a bullet shows only that kind,
/// which a branch that is understood may offer as a drawing instead.
const CElementOOXML* pclImageOfferte(const CElementMc_AlternateContent& alternatives) {
    const CElementOOXML* image = pclImageDe(alternatives.pclGetBranche());
    for (size_t i = 0; !image && i < alternatives.nGetNombreEnfants(); ++i)
        image = pclImageDe(alternatives.Enfant(i).pclEn<CConteneurOOXML>());
    return image ? image : pclImageDe(alternatives.repli.get());
}

constexpr STAttribut kAttributsDefinition[] = {
    Attribut<&CElementW_abstractNum::identifiant>("w:abstractNumId").Si<&CElementW_abstractNum::bAIdentifiant>()};
constexpr STEnfant kEnfantsDefinition[] = {
    Valeur<&CElementW_abstractNum::nsid, kHuitCaracteres>("w:nsid").SiNonVide(),
    Valeur<&CElementW_abstractNum::multiLevelType>("w:multiLevelType").SiNonVide(),
    Valeur<&CElementW_abstractNum::modele, kHuitCaracteres>("w:tmpl").SiNonVide(),
    Valeur<&CElementW_abstractNum::nom>("w:name").SiNonVide(),
    Valeur<&CElementW_abstractNum::styleLink>("w:styleLink").SiNonVide(),
    Valeur<&CElementW_abstractNum::numStyleLink>("w:numStyleLink").SiNonVide(),
    Liste<CElementW_lvl>("w:lvl"),
};

constexpr STAttribut kAttributsPuce[] = {
    Attribut<&CElementW_numPicBullet::identifiant>("w:numPicBulletId").Si<&CElementW_numPicBullet::bAIdentifiant>()};
constexpr STEnfant kEnfantsPuce[] = {Liste<CElementW_pict>("w:pict")};

bool bEstNiveau(const ElementPossede& element) {
    return element->nGetTypeElement() == ETypeElement::W_lvl;
}

}  // namespace

const STSchema CElementW_abstractNum::kSchema{
    .attributs = kAttributsDefinition, .enfants = kEnfantsDefinition, .bDeplieAlternatives = true};
const STSchema CElementW_numPicBullet::kSchema{.attributs = kAttributsPuce, .enfants = kEnfantsPuce};

void CElementW_abstractNum::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    if (bGardeNombreIllisible(*this, "abstractNumId", nom, valeur)) {
        bSansIdentifiant = true;
    } else {
        CElementDecrit::vLitAttributs(nom, valeur);
    }
}

void CElementW_numPicBullet::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    if (bGardeNombreIllisible(*this, "numPicBulletId", nom, valeur)) {
        bSansIdentifiant = true;
    } else {
        CElementDecrit::vLitAttributs(nom, valeur);
    }
}

int32_t CElementW_abstractNum::nGetNbNiveaux() const {
    return static_cast<int32_t>(std::ranges::count_if(Enfants(), bEstNiveau));
}

CElementW_lvl* CElementW_abstractNum::pclChercheNiveau(int32_t indice) const {
    for (const ElementPossede& enfant : Enfants()) {
        if (auto* niveau = enfant->pclEn<CElementW_lvl>(); niveau && niveau->bAIndice() && niveau->ilvl == indice)
            return niveau;
    }
    return nullptr;
}

void CElementW_abstractNum::RemplitDepuis(INumerotation& source) {
    std::vector<ElementPossede> niveaux;
    for (int32_t indice = 0, nombre = source.nGetNbNiveaux(); indice < nombre; ++indice) {
        auto niveau = pclCree<CElementW_lvl>();
        niveau->ilvl = indice;
        if (INiveauNumerotation* original = source.piGetNiveau(indice)) CopieNiveau(*niveau, *original);
        niveaux.push_back(std::move(niveau));
    }
    std::string nomSource = sVersUTF8(source.GetNomNumerotation());
    std::string modeleSource;
    kHuitCaracteres.bLit(sVersUTF8(source.GetModele()), modeleSource);

    // The new levels come in ahead of the old ones before those go, so that running out of memory loses neither them
    // nor the other children.
    const size_t nNouveaux = niveaux.size();
    InsereElements(0, std::move(niveaux));
    for (size_t indice = nGetNombreEnfants(); indice-- > nNouveaux;) {
        if (bEstNiveau(Enfants()[indice])) RetireElementTableau(indice);
    }
    nom = std::move(nomSource);
    modele = std::move(modeleSource);
}

void CElementW_numPicBullet::vApresCopie(const CElementOOXML& source) {
    // The handle is copied rather than made again from its target, which may be of a document that another thread
    // closes meanwhile.
    const auto& puce = *source.pclEn<CElementW_numPicBullet>();
    origine = puce.origine ? puce.origine : Poignee<const CElementW_numPicBullet>(&puce);
    // A copy of a copy shares what that one carries; a copy of no part made from the bullet of a part takes its own.
    const CPartieOOXML* partie = pclGetParent() ? nullptr : puce.pclGetPartieEnglobante();
    if (!partie) return;
    auto relations = std::make_shared<std::vector<ElementPossede>>();
    PourChaqueIdRelation(*this, [&](std::string& id) {
        const CElementOPC_Relationship* relation = partie->pclChercheRelationParId(id);
        const bool bPortee = std::ranges::any_of(*relations, [&](const ElementPossede& portee) {
            return portee->pclEn<CElementOPC_Relationship>()->id == id;
        });
        if (relation && !bPortee) relations->push_back(relation->pclClone(nullptr));
    });
    relationsPortees = std::move(relations);
}

CElementOOXML* CElementW_numPicBullet::pclGetForme() const {
    const CElementOOXML* image = pclChercheEnfantParType(ETypeElement::W_pict);
    // Producers may offer the picture as a branch of an alternate content, which is kept as it was read.
    for (size_t i = 0; !image && i < nGetNombreEnfants(); ++i) {
        const auto* alternatives = Enfant(i).pclEn<CElementMc_AlternateContent>();
        image = alternatives ? pclImageOfferte(*alternatives) : nullptr;
    }
    const auto* formes = image ? image->pclEn<CConteneurOOXML>() : nullptr;
    return formes ? formes->pclChercheEnfantParType(ETypeElement::V_shape) : nullptr;
}

}  // namespace zo
