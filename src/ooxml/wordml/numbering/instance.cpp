// ooxml/wordml/numbering/instance.cpp: how a list finds its levels, and takes those of another.
#include "ooxml/wordml/numbering/instance.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ooxml/tree/tables.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"

namespace zo {
namespace {

constexpr int32_t kIndiceAbsent = -1;
/// How many definitions may refer one to the next through styles. Real documents have one such link.
constexpr size_t kRenvoisMax = 32;

constexpr STAttribut kAttributsSurcharge[] = {Attribut<&CElementW_lvlOverride::ilvl>("w:ilvl")};
constexpr STEnfant kEnfantsSurcharge[] = {
    Valeur<&CElementW_lvlOverride::debut>("w:startOverride"),
    Emplacement<&CElementW_lvlOverride::niveau>("w:lvl"),
};

constexpr STAttribut kAttributsListe[] = {
    Attribut<&CElementW_num::identifiant>("w:numId").Si<&CElementW_num::bAIdentifiant>()};
constexpr STEnfant kEnfantsListe[] = {
    Valeur<&CElementW_num::abstractNumId, kRenvoi>("w:abstractNumId"),
    Liste<CElementW_lvlOverride>("w:lvlOverride"),
};

/// The list of the style that a definition without levels refers to.
const CElementW_num* pclListeLiee(const CElementW_abstractNum& definition) {
    if (definition.numStyleLink.empty() || definition.pclChercheEnfant<CElementW_lvl>()) return nullptr;
    const CPartieDocx_styles* styles = pclStylesDe(definition);
    const CElementW_style* style = styles ? styles->pclChercheStyle(definition.numStyleLink) : nullptr;
    const CElementW_numPr* reference = style ? style->pclGetNumerotation() : nullptr;
    const std::optional<int32_t> id = reference ? reference->nGetIdNumerotation() : std::nullopt;
    return id ? pclNumerotationsDe(definition)->pclChercheNum(*id) : nullptr;
}

}  // namespace

const STSchema CElementW_lvlOverride::kSchema{.attributs = kAttributsSurcharge, .enfants = kEnfantsSurcharge};
const STSchema CElementW_num::kSchema{
    .attributs = kAttributsListe, .enfants = kEnfantsListe, .bDeplieAlternatives = true};

void CElementW_lvlOverride::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    if (!bGardeNombreIllisible(*this, "ilvl", nom, valeur)) CElementDecrit::vLitAttributs(nom, valeur);
}

void CElementW_num::vLitAttributs(const STNomLu& nom, std::string_view valeur) {
    if (bGardeNombreIllisible(*this, "numId", nom, valeur)) {
        bSansIdentifiant = true;
    } else {
        CElementDecrit::vLitAttributs(nom, valeur);
    }
}

CElementW_abstractNum* CElementW_num::pclGetDefinition() const {
    const CPartieDocx_numbering* partie = abstractNumId ? pclNumerotationsDe(*this) : nullptr;
    return partie ? partie->pclChercheAbstractNum(*abstractNumId) : nullptr;
}

CElementW_lvl* CElementW_num::pclChercheNiveau(int32_t indice, size_t nRenvois) const {
    CElementW_lvl* repli = nullptr;
    for (const ElementPossede& enfant : Enfants()) {
        const auto* surcharge = enfant->pclEn<CElementW_lvlOverride>();
        if (!surcharge) continue;
        const int32_t sien = surcharge->ilvl.value_or(kIndiceAbsent);
        if (sien == indice && surcharge->niveau) return surcharge->niveau.get();
        if (!repli || repli->ilvl < sien) repli = surcharge->niveau.get();
    }

    const CElementW_abstractNum* definition = pclGetDefinition();
    if (!definition) return repli;
    const CElementW_num* liee = nRenvois < kRenvoisMax ? pclListeLiee(*definition) : nullptr;
    CElementW_lvl* candidat =
        liee ? liee->pclChercheNiveau(indice, nRenvois + 1) : definition->pclChercheNiveau(indice);
    return candidat && (!repli || candidat->ilvl == indice || candidat->ilvl > repli->ilvl) ? candidat : repli;
}

CElementW_lvlOverride* CElementW_num::pclChercheSurcharge(int32_t indice) const {
    for (const ElementPossede& enfant : Enfants()) {
        auto* surcharge = enfant->pclEn<CElementW_lvlOverride>();
        if (surcharge && surcharge->ilvl.value_or(kIndiceAbsent) == indice) return surcharge;
    }
    return nullptr;
}

std::optional<int32_t> CElementW_num::DebutForce(int32_t indice) const {
    const CElementW_lvlOverride* surcharge = pclChercheSurcharge(indice);
    return surcharge ? surcharge->debut : std::nullopt;
}

int32_t CElementW_num::nGetNbNiveaux() const {
    return nCompteNiveaux(0);
}

// A definition without levels of its own counts those that it finds through its style, as the look-up of a level does:
// a copy of the list then takes them.
int32_t CElementW_num::nCompteNiveaux(size_t nRenvois) const {
    const CElementW_abstractNum* definition = pclGetDefinition();
    const auto nSurcharges = static_cast<int32_t>(ListeEnfantsParType<CElementW_lvlOverride>().size());
    const CElementW_num* liee = definition && nRenvois < kRenvoisMax ? pclListeLiee(*definition) : nullptr;
    const int32_t nNiveaux = liee ? liee->nCompteNiveaux(nRenvois + 1) : definition ? definition->nGetNbNiveaux() : 0;
    return std::max(nSurcharges, nNiveaux);
}

INiveauNumerotation* CElementW_num::piGetNiveau(int32_t indice) {
    return pclGetNiveauNum(indice);
}

bool CElementW_num::bRemplitDefinition() const {
    const CPartieDocx_numbering* partie = pclNumerotationsDe(*this);
    return partie && abstractNumId && !pclChercheEnfant<CElementW_lvlOverride>() && !partie->bDefinitionPartagee(*this);
}

void CElementW_num::SetNiveaux(INumerotation& source) {
    CPartieDocx_numbering* partie = pclNumerotationsDe(*this);
    if (&source == this || !partie) return;
    if (!bRemplitDefinition()) return SurchargeNiveaux(source);

    if (CElementW_abstractNum* definition = pclGetDefinition()) return definition->RemplitDepuis(source);
    // The new definition stands in the part while it fills, so that the levels find the part's picture bullets; the
    // journal takes it out again when memory runs out meanwhile, rather than leave it empty.
    CJournalEdition journal;
    auto definition = std::make_unique<CElementW_abstractNum>();
    definition->identifiant = *abstractNumId;
    journal.Insere(STPlace::EnFin(*partie), std::move(definition)).RemplitDepuis(source);
}

void CElementW_num::SurchargeNiveaux(INumerotation& source) {
    // Each level is copied first, into a copy of the one that it replaces, and only then do they all go in: running
    // out of memory leaves the list's own levels as they were. The copies know where they are to go, so that they
    // find the part's picture bullets.
    struct STCopie {
        CElementW_lvlOverride* surcharge;  ///< Null for one to add.
        std::unique_ptr<CElementW_lvlOverride> nouvelle;
        std::unique_ptr<CElementW_lvl> niveau;
        size_t indice;
    };
    std::vector<STCopie> copies;
    size_t nNouvelles = 0;
    // A source may answer a level for any index, so its count is what ends the loop.
    const int32_t nombre = source.nGetNbNiveaux();
    for (int32_t indice = 0; indice < nombre; ++indice) {
        INiveauNumerotation* original = source.piGetNiveau(indice);
        if (!original) break;
        STCopie copie{pclChercheSurcharge(indice), nullptr, nullptr, static_cast<size_t>(indice)};
        if (!copie.surcharge) {
            copie.nouvelle = pclCree<CElementW_lvlOverride>();
            copie.nouvelle->ilvl = indice;
            ++nNouvelles;
        }
        CElementW_lvlOverride& surcharge = copie.surcharge ? *copie.surcharge : *copie.nouvelle;
        copie.niveau = surcharge.niveau ? Transtype<CElementW_lvl>(surcharge.niveau->pclClone(&surcharge))
                                        : surcharge.pclCree<CElementW_lvl>();
        copie.niveau->ilvl = indice;
        CopieNiveau(*copie.niveau, *original);
        copies.push_back(std::move(copie));
    }
    PrevoitEnfants(nNouvelles);
    for (STCopie& copie : copies) {
        if (copie.surcharge) {
            copie.surcharge->pclPlace(copie.surcharge->niveau, std::move(copie.niveau));
        } else {
            copie.nouvelle->pclPlace(copie.nouvelle->niveau, std::move(copie.niveau));
            InsereElementTableau(copie.indice, std::move(copie.nouvelle));
        }
    }
}

std::u16string CElementW_num::GetNomNumerotation() const {
    const CElementW_abstractNum* definition = pclGetDefinition();
    return definition ? sDepuisUTF8(definition->nom) : u"";
}

std::u16string CElementW_num::GetModele() const {
    const CElementW_abstractNum* definition = pclGetDefinition();
    return definition ? sDepuisUTF8(definition->modele) : u"";
}

std::u16string CElementW_num::EchangeNomNumerotation(std::u16string_view nom) {
    std::u16string ancien = GetNomNumerotation();
    if (CElementW_abstractNum* definition = pclGetDefinition()) definition->nom = sVersUTF8(nom);
    return ancien;
}

std::u16string CElementW_num::EchangeModele(std::u16string_view modele) {
    std::u16string ancien = GetModele();
    if (CElementW_abstractNum* definition = pclGetDefinition())
        kHuitCaracteres.bLit(sVersUTF8(modele), definition->modele);
    return ancien;
}

}  // namespace zo
