// ooxml/wordml/numbering/level.cpp: the tables of a level, and its setters.
#include "ooxml/wordml/numbering/level.h"

#include "ooxml/tree/tables.h"
#include "ooxml/values/vocabularies.h"
#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "ooxml/wordml/tables/property_merge.h"

namespace zo {
namespace {

using Niveau = CElementW_lvl;

bool bADesExemples(const STFormatNiveau& format) {
    return format.code == EFormatNumero::Personnalise && !format.exemple.empty();
}

constexpr STAttribut kAttributsFormat[] = {
    Attribut<&STFormatNiveau::code, kFormatsNumero>("w:val"),
    Attribut<&STFormatNiveau::exemple>("w:format").Si<bADesExemples>(),
};
constexpr STAttribut kAttributsTexte[] = {
    Attribut<&STTexteNiveau::texte>("w:val"),
    Attribut<&STTexteNiveau::nul>("w:null"),
};
constexpr STAttribut kAttributsHerite[] = {
    Attribut<&STNiveauHerite::actif>("w:legacy"),
    Attribut<&STNiveauHerite::espace, kTwips>("w:legacySpace"),
    Attribut<&STNiveauHerite::retrait, kTwips>("w:legacyIndent"),
};

constexpr STAttribut kAttributsNiveau[] = {
    Attribut<&Niveau::ilvl>("w:ilvl").Si<&Niveau::bAIndice>(),
    Attribut<&Niveau::tplc, kHuitCaracteres>("w:tplc").SiNonVide(),
    Attribut<&Niveau::provisoire>("w:tentative"),
};
constexpr STEnfant kEnfantsNiveau[] = {
    Valeur<&Niveau::debut>("w:start"),
    Propriete<&Niveau::format>("w:numFmt", kAttributsFormat),
    Valeur<&Niveau::redemarrage>("w:lvlRestart"),
    Valeur<&Niveau::idStyle>("w:pStyle").SiNonVide(),
    Valeur<&Niveau::legal>("w:isLgl"),
    Valeur<&Niveau::suffixe, kSuffixes>("w:suff"),
    Propriete<&Niveau::etiquette>("w:lvlText", kAttributsTexte),
    Valeur<&Niveau::idPuceImage, kRenvoi>("w:lvlPicBulletId"),
    Propriete<&Niveau::herite>("w:legacy", kAttributsHerite),
    Valeur<&Niveau::alignement, kJustifications>("w:lvlJc"),
    Emplacement<&Niveau::pPr>("w:pPr"),
    Emplacement<&Niveau::rPr>("w:rPr"),
};

}  // namespace

bool bGardeNombreIllisible(CConteneurOOXML& element, std::string_view local, const STNomLu& nom,
                           std::string_view valeur) {
    int32_t nombre = 0;
    const bool bDeWordML = nom.espace == EEspaceNoms::W || nom.espace == EEspaceNoms::Aucun;
    if (nom.local != local || !bDeWordML || kEntierSeul.bLit(valeur, nombre)) return false;
    element.AttributsConserves().AjouteAttributInconnu(nom, valeur);
    return true;
}

const STSchema CElementW_lvl::kSchema{
    .attributs = kAttributsNiveau, .enfants = kEnfantsNiveau, .bDeplieAlternatives = true};

void CElementW_lvl::vAjouteEnfant(ElementPossede enfant) {
    if (!bPrendSecondeSerie(pPr, *enfant) && !bPrendSecondeSerie(rPr, *enfant))
        CElementDecrit::vAjouteEnfant(std::move(enfant));
}

CElementOOXML* CElementW_lvl::piGetPuceImage() const {
    const CElementW_numPicBullet* puce = pclGetPuce();
    return puce ? puce->pclGetForme() : nullptr;
}

const CElementW_numPicBullet* CElementW_lvl::pclGetPuce() const {
    const CPartieDocx_numbering* partie = idPuceImage ? pclNumerotationsDe(*this) : nullptr;
    return partie ? partie->pclCherchePuceImage(*idPuceImage) : nullptr;
}

void CElementW_lvl::SetPuce(const CElementW_numPicBullet* puce) {
    const CPartieDocx_numbering* partie = puce ? pclNumerotationsDe(*this) : nullptr;
    const CElementW_numPicBullet* ici = partie ? partie->pclPuceEnPlace(*puce) : nullptr;
    idPuceImage = ici ? CRenvoi(ici->identifiant) : CRenvoi();
}

/// Only -1, which the level reads when it has none, takes the element away: any other number is kept as the file may
/// write it, and a negative one counts as none.
int32_t CElementW_lvl::nSetRedemarrage(int32_t valeur) {
    return std::exchange(redemarrage, valeur == kRedemarrageParDefaut ? std::nullopt : std::optional(valeur))
        .value_or(kRedemarrageParDefaut);
}

/// The null mark says that the level has no text: one that is given a text loses it, lest readers show no label.
std::u16string CElementW_lvl::EchangeTexteNiveau(std::u16string_view texte) {
    std::u16string nouveau(texte);
    if (!nouveau.empty() && etiquette.nul == true) etiquette.nul.reset();
    return std::exchange(etiquette.texte, std::move(nouveau)).value_or(u"");
}

bool CElementW_lvl::bSetLegal(bool bLegal) {
    return std::exchange(legal, bLegal ? std::optional(true) : std::nullopt).value_or(false);
}

std::u16string CElementW_lvl::EchangeTplc(std::u16string_view texte) {
    std::u16string ancien = GetTplc();
    kHuitCaracteres.bLit(sVersUTF8(texte), tplc);
    return ancien;
}

void CElementW_lvl::PrendProprietes(const INiveauNumerotation& source) {
    // Each copy made before the properties that it replaces go, so that running out of memory leaves them.
    if (const CElementW_pPr* proprietes = source.pclGetProprietesParagraphe(); proprietes && proprietes != pPr.get())
        pclPlace(pPr, proprietes->pclClone(this));
    if (const CElementW_rPr* proprietes = source.pclGetProprietesRun(); proprietes && proprietes != rPr.get())
        pclPlace(rPr, proprietes->pclClone(this));
}

bool CElementW_lvl::bCreeFormatParagraphe() {
    if (pPr) return false;
    Assure(pPr);
    return true;
}

void CopieNiveau(INiveauNumerotation& cible, INiveauNumerotation& source) {
    if (&cible == &source) return;
    // First, so that the formats and the setters then give what they hold over them.
    cible.PrendProprietes(source);
    // A value is written only where the target reads another, as the formats below are: a level that sets no start or
    // no format reads the default that the source gives, and keeps setting none rather than taking it as its own.
    using L = INiveauNumerotation;
    const auto prend = [&](auto lit, auto ecrit) {
        auto valeur = (source.*lit)();
        if ((cible.*lit)() != valeur) (cible.*ecrit)(std::move(valeur));
    };
    prend(&L::nGetDebut, &L::nSetDebut);
    prend(&L::nGetRedemarrage, &L::nSetRedemarrage);
    prend(&L::GetTexteNiveau, &L::EchangeTexteNiveau);
    prend(&L::nGetFormat, &L::nSetFormat);
    prend(&L::GetExemplesFormat, &L::EchangeExemplesFormat);
    prend(&L::GetStyleParagraphe, &L::EchangeStyleParagraphe);
    prend(&L::bEstLegal, &L::bSetLegal);
    prend(&L::nGetSuffixe, &L::nSetSuffixe);
    prend(&L::nGetAlignementEtiquette, &L::nSetAlignementEtiquette);
    cible.piGetFormatCaractere()->CopieDepuisFormatEffectif(*source.piGetFormatCaractere());
    cible.bCreeFormatParagraphe();
    cible.piGetFormatParagraphe()->CopieDepuis(*source.piGetFormatParagraphe());
    prend(&L::GetTplc, &L::EchangeTplc);
    cible.SetPuce(source.pclGetPuce());
}

}  // namespace zo
