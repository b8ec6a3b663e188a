// document/layout/text/font_cache.cpp: from a character format to a font of the painter.
#include "document/layout/text/font_cache.h"

#include "abi/painting/device.h"
#include "graphics/painting/painter_access.h"
#include "ooxml/wordml/settings/font_table.h"

namespace zo {
namespace {

// Turns a run's character format into a font of the painter, and keeps the fonts along with the
// texts shaped in them. A lookup builds a key from the size, the style, the face and the font
// table's entry; a key not met before makes a font, which reads its metrics as it is built.
// Neither map moves its elements as it grows, so the references handed out hold until Allege
// clears the fonts.
constexpr double kReductionExposant = 1.5;
constexpr uint32_t kQualiteMesure = 6;
constexpr size_t kPolicesMax = 1000;
constexpr size_t kTextesMax = 200'000;

}  // namespace

CPoliceMesure::CPoliceMesure(IPeintre& peintre, CDescPolice description)
    : m_peintre(peintre), m_police(piCreePolice(peintre)) {
    const Ref<IPeripheriqueDessin> peripherique = peintre.piGetPeripheriqueDessin();
    const auto Decrit = [&] {
        DecritPolice(*m_police, description);
        m_metriques = m_police->GetMetriques(peripherique.get());
    };
    Decrit();
    // A metric size of zero has the same description tried again with the default face, its size
    // and style kept. There is one retry: whatever the second metrics say is kept.
    if (m_metriques.taille != 0) return;
    description.nom = CXString(kPoliceParDefaut);
    Decrit();
}

const STTexteMesure& CPoliceMesure::Mesure(std::u16string_view texte, bool bCrenage) {
    // Kerning picks the map, as the same text may differ in width with and without it. The lookup
    // needs no string of its own; only a miss copies the text as a key, so a caller may pass a
    // view of a temporary.
    auto& textes = m_textes[bCrenage];
    const auto connu = textes.find(texte);
    return (connu != textes.end() ? connu : textes.emplace(texte, MesureUneFois(texte, bCrenage)).first)->second;
}

STTexteMesure CPoliceMesure::MesureUneFois(std::u16string_view texte, bool bCrenage) const {
    Ref<IAnalyseDessinTexte> dessin = piAnalyseTexte(m_peintre, *m_police, texte, bCrenage ? kAnalyseTexteCourant : 0);
    const CSizeF taille = dessin->GetTaille();
    return {std::move(dessin), taille};
}

CPoliceMesure& CCachePolices::pclCreePoliceMesure(const CPartieDocx_fontTable* table,
                                                  const IProprietesCaractere& format, EPortee portee,
                                                  EClasseEcriture classe) {
    const double reduction = format.nGetPositionVerticale() == EPositionVerticale::Normale ? 1 : kReductionExposant;
    // With 96 pixels and 72 points to the inch, a 12-point superscript gives 12 / 1.5 * 96 / 72,
    // about 10.7 pixels.
    STCle cle{.taille = format.dGetTaille(portee) / reduction * kPixelsParPouce / kPointsParPouce,
              .bGras = format.bGetGras(portee),
              .bItalique = format.bGetItalique(portee),
              .nom = std::u16string(sPoliceEcriture(format, classe))};
    // These three belong to the key because two tables may describe one face differently, and the
    // cache outlives a layout. Without an entry they keep their defaults.
    if (const CElementW_font* entree = table ? table->piCherchePolice(cle.nom) : nullptr) {
        cle.jeuCaracteres = entree->nGetPageCode();
        cle.famille = static_cast<EFamillePolice>(entree->nGetFamille());
        cle.chasse = static_cast<EChassePolice>(entree->nGetPas());
    }
    if (const auto connue = m_polices.find(cle); connue != m_polices.end()) return connue->second;

    const CDescPolice description{.nom = CXString(cle.nom),
                                  .taille = cle.taille,
                                  .graisse = cle.bGras ? kGraisseGrasse : kGraisseNormale,
                                  .jeuCaracteres = cle.jeuCaracteres,
                                  .qualite = kQualiteMesure,
                                  .famille = cle.famille,
                                  .chasse = cle.chasse,
                                  .italique = cle.bItalique};
    return m_polices.try_emplace(std::move(cle), *m_peintre, description).first->second;
}

// Clearing ends every font reference given out before, so no collector that still remembers fonts
// may be used after it. Exactly 1000 fonts stay; one more empties the cache.
void CCachePolices::Allege() {
    size_t textes = 0;
    for (const auto& [cle, police] : m_polices) textes += police.nGetNombreTextes();
    if (m_polices.size() > kPolicesMax || textes > kTextesMax) m_polices.clear();
}

}  // namespace zo
