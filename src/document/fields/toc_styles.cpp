// document/fields/toc_styles.cpp: the default styles of a table of contents.
#include "document/fields/toc_styles.h"

#include "document/formats/style_sheet.h"
#include "runtime/text/format.h"

namespace zo {
namespace {

constexpr int32_t kPriorite = 39;
// In micrometres.
constexpr int32_t kEspaceApres = 1764;
// The indent grows from level 2 on: level 1 has none, level 3 has 2 * 3880 = 7760.
constexpr int32_t kRetraitParNiveau = 3880;

}  // namespace

// The rebuild of a table looks styles up by this identifier and writes it on the entries, so both
// must keep getting it from here.
std::u16string NomStyleTOC(int32_t niveau) {
    return sFormate(u"TM%d", niveau);
}

// The rebuild falls back on this name when no style has the identifier, so a changed spelling
// would miss those styles.
std::u16string sNomAfficheStyleTOC(int32_t niveau) {
    return sFormate(u"toc %d", niveau);
}

CListeStylesTOC::CListeStylesTOC() {
    for (int32_t niveau = 1; niveau <= kNbNiveauxTOC; ++niveau) {
        CStyleDoc& style = *(m_styles[niveau - 1] = Cree<CStyleDoc>());
        style.pclSetIdentifiant(NomStyleTOC(niveau));
        style.pclSetNomStyle(sNomAfficheStyleTOC(niveau));
        style.pclSetBaseSur(u"Normal");
        style.pclSetSuivant(u"Normal");
        style.pclSetPrioriteUI(kPriorite);
        style.pclSetAfficheSiUtilise(true);
        style.piGetFormatParagraphe()->SetEspaceApres(kEspaceApres);
        if (niveau > 1) style.piGetFormatParagraphe()->SetRetraitGauche((niveau - 1) * kRetraitParNiveau);
    }
}

void CListeStylesTOC::AjouteLesManquants(IDocument& document, NiveauxTOC niveaux) const {
    // Bit i goes with the style of level i + 1: bits 0 and 2 pass on TM1 and TM3.
    for (size_t i = 0; i < niveaux.size(); ++i) {
        if (niveaux[i]) AjouteStyle(document, CCibleFormat(m_styles[i]));
    }
}

}  // namespace zo
