// ooxml/tree/strict_writer.cpp: holds back the attributes of each start tag, and respells them together.
#include "ooxml/tree/strict_writer.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ooxml/values/forms.h"
#include "runtime/text/format.h"

namespace zo {
namespace {

// Respells WordprocessingML for the Strict schema, between the code that writes the elements and
// the writer `suite` that receives them. CEcrivainStrict holds each start tag back, with its
// declarations and attributes gathered beside it, until the next start, end or text shows that the
// tag is complete. Then bEcritAttributs sends the tag and its declarations, lets CAttributs adapt
// the attributes to the element and its parent, and sends those. Two stacks, one of names and one
// of prefix bindings, follow the open elements, so starts and ends must come in pairs.
struct STGraphie {
    std::string_view courante;
    std::string_view stricte;
};

constexpr STGraphie kCotes[] = {
    {"left", "start"}, {"right", "end"}, {"leftChars", "startChars"}, {"rightChars", "endChars"}};
constexpr STGraphie kDirections[] = {{"lrTb", "tb"},   {"tbRl", "rl"},   {"btLr", "lr"},
                                     {"lrTbV", "tbV"}, {"tbRlV", "rlV"}, {"tbLrV", "lrV"}};

constexpr std::string_view kBordures[] = {"tblBorders", "tcBorders"};
constexpr std::string_view kMarges[] = {"tblCellMar", "tcMar"};
constexpr std::string_view kLargeurs[] = {"tblW", "tcW", "tblInd", "tblCellSpacing", "wBefore", "wAfter"};
constexpr std::string_view kAlignements[] = {"jc", "lvlJc", "tab"};
/// Their `val` sums up their other attributes, and is not Strict.
constexpr std::string_view kDrapeaux[] = {"tblLook", "cnfStyle"};

constexpr double kTwipsParPoint = 20;
constexpr double kUnitesParPourcent = 50;

// A word that the table does not list comes back unchanged, so `center` and words already Strict
// pass through. The view points into the table or at the caller's own text, and callers make a
// string of it before they store it back.
std::string_view sEnStrict(std::span<const STGraphie> graphies, std::string_view mot) {
    const auto trouvee = std::ranges::find(graphies, mot, &STGraphie::courante);
    return trouvee == graphies.end() ? mot : trouvee->stricte;
}

bool bParmi(std::span<const std::string_view> noms, std::string_view nom) {
    return std::ranges::find(noms, nom) != noms.end();
}

// The search for other characters comes on top of LitEntier, so a value that already has its unit,
// such as `50%` or `36pt`, is refused here and not converted a second time.
bool bEstSansUnite(std::string_view texte) {
    return LitEntier(texte) && texte.find_first_not_of("-0123456789") == std::string_view::npos;
}

/// The attributes of one element.
class CAttributs {
public:
    void Ajoute(std::string_view local, std::string_view valeur, std::string_view prefixe) {
        m_liste.push_back({std::string(local), std::string(valeur), std::string(prefixe)});
    }

    // `element` is the name after the tag was respelled: `left` in `tcMar` arrives as `start`, so
    // margins are known by their parent. Attributes are found by local name alone, whatever their
    // prefix.
    void Adapte(std::string_view element, std::string_view parent) {
        if (element == "ind") return RenommeCotes();
        if (bParmi(kLargeurs, element) || bParmi(kMarges, parent)) return DonneSonUniteALaLargeur();

        STValeur* val = pclCherche("val");
        if (!val) return;
        if (bParmi(kAlignements, element)) val->texte = std::string(sEnStrict(kCotes, val->texte));
        if (element == "textDirection") val->texte = std::string(sEnStrict(kDirections, val->texte));
        if (element == "w" && bEstSansUnite(val->texte)) val->texte += '%';
        // A `val` that stands alone is kept, since nothing else would carry its meaning: beside
        // `firstRow` it goes, without company it stays. The erase leaves the pointer `val` stale,
        // so this must remain the last step.
        if (bParmi(kDrapeaux, element) && m_liste.size() > 1) m_liste.erase(m_liste.begin() + (val - m_liste.data()));
    }

    /// Leaves the list empty.
    bool bEcrit(IEcrivainXML& ecrivain) {
        // The list is emptied before the first call, and the walk stops at the first refusal:
        // attributes after a failed one are dropped, and cannot turn up on the next element.
        return std::ranges::all_of(std::exchange(m_liste, {}), [&](const STValeur& attribut) {
            return ecrivain.bAttribut(attribut.local, attribut.texte, attribut.prefixe);
        });
    }

private:
    struct STValeur {
        std::string local;
        std::string texte;
        std::string prefixe;
    };

    // The pointer is good until an attribute is added or removed.
    STValeur* pclCherche(std::string_view local) {
        const auto trouve = std::ranges::find(m_liste, local, &STValeur::local);
        return trouve == m_liste.end() ? nullptr : &*trouve;
    }

    /// Where both spellings are given, the Strict one stays.
    void RenommeCotes() {
        for (const auto& [courante, stricte] : kCotes) {
            if (pclCherche(stricte)) {
                std::erase_if(m_liste, [&](const STValeur& attribut) { return attribut.local == courante; });
            } else if (STValeur* attribut = pclCherche(courante)) {
                // Renamed in place, the attribute keeps its value, prefix and rank: `left="720"`
                // becomes `start="720"`.
                attribut->local = stricte;
            }
        }
    }

    // A width without a `type` counts as twips, like one of any type but `pct`: 108 becomes 108 /
    // 20 = `5.40pt`, while 2500 with `pct` becomes 2500 / 50 = `50.00%`. Two decimals lose
    // nothing, as the smallest steps are 0.05 pt and 0.02 %.
    void DonneSonUniteALaLargeur() {
        STValeur* largeur = pclCherche("w");
        if (!largeur || !bEstSansUnite(largeur->texte)) return;
        const STValeur* type = pclCherche("type");
        const auto nombre = static_cast<double>(*LitEntier(largeur->texte));
        largeur->texte = type && type->texte == "pct" ? sFormate("%.2f%%", nombre / kUnitesParPourcent)
                                                      : sFormate("%.2fpt", nombre / kTwipsParPoint);
    }

    std::vector<STValeur> m_liste;
};

class CEcrivainStrict final : public CObjetRefCompte<IEcrivainXML> {
public:
    CEcrivainStrict(Ref<IEcrivainXML> suite, std::string_view prefixe, std::string_view uri)
        : m_suite(std::move(suite)), m_sPrefixe(prefixe), m_sUri(uri) {}

    bool bDebutDocument() override { return m_suite->bDebutDocument(); }
    bool bFinDocument() override { return m_suite->bFinDocument(); }

    /// The tag waits for the declarations that follow it, which may bind the prefix of WordprocessingML anew.
    bool bDebutElement(std::string_view local, std::string_view prefixe) override {
        // The previous tag must go out before this one takes its place in m_ouvert. The result
        // speaks of that earlier tag; a failure of this one shows only in a later call.
        const bool bEcrits = bEcritAttributs();
        m_ouvert = {std::string(local), std::string(prefixe)};
        m_bTagOuvert = true;
        // An element inherits the binding of its parent. The root starts from true, since the
        // prefix given is that of the part.
        m_prefixeWordML.push_back(m_prefixeWordML.empty() || m_prefixeWordML.back());
        return bEcrits;
    }

    bool bFinElement() override {
        // An element without content is still waiting here, and writing it pushes the name that is
        // popped next. Both stacks are popped even after a failure, to stay in step.
        const bool bEcrits = bEcritAttributs();
        m_ouverts.pop_back();
        m_prefixeWordML.pop_back();
        return bEcrits && m_suite->bFinElement();
    }

    bool bDeclareEspaceNoms(std::string_view prefixe, std::string_view uri) override {
        // Recorded at once, even when the declaration itself is held back, because bEcritTag reads
        // it to decide whether the waiting tag is WordprocessingML.
        if (prefixe == m_sPrefixe && !m_prefixeWordML.empty()) m_prefixeWordML.back() = uri == m_sUri;
        if (!m_bTagOuvert) return m_suite->bDeclareEspaceNoms(prefixe, uri);
        m_declarations.emplace_back(prefixe, uri);
        return true;
    }

    bool bAttribut(std::string_view local, std::string_view valeur, std::string_view prefixe) override {
        m_attributs.Ajoute(local, valeur, prefixe);
        return true;
    }

    bool bTexte(std::u16string_view texte) override { return bEcritAttributs() && m_suite->bTexte(texte); }
    bool bTexte(std::string_view texte) override { return bEcritAttributs() && m_suite->bTexte(texte); }
    bool bAManqueDeMemoire() const override { return m_suite->bAManqueDeMemoire(); }

private:
    /// The name of the innermost open element, or of one so many levels above it.
    std::string_view sOuvert(size_t niveaux) const {
        return niveaux < m_ouverts.size() ? m_ouverts[m_ouverts.size() - 1 - niveaux] : std::string_view();
    }

    /// Writes the tag that waits, with its declarations.
    bool bEcritTag() {
        if (!std::exchange(m_bTagOuvert, false)) return true;
        auto& [local, prefixe] = m_ouvert;
        const bool bWordML = prefixe == m_sPrefixe && m_prefixeWordML.back();
        // The waiting tag is not in m_ouverts yet, so sOuvert(0) is its parent here. After the
        // push below, sOuvert(0) is the element itself and sOuvert(1) the parent, as
        // bEcritAttributs expects.
        if (bWordML && (bParmi(kBordures, sOuvert(0)) || bParmi(kMarges, sOuvert(0))))
            local = std::string(sEnStrict(kCotes, local));
        m_ouverts.emplace_back(bWordML ? local : "");
        bool bEcrit = m_suite->bDebutElement(local, prefixe);
        for (const auto& [prefixeDeclare, uri] : std::exchange(m_declarations, {}))
            bEcrit &= m_suite->bDeclareEspaceNoms(prefixeDeclare, uri);
        return bEcrit;
    }

    bool bEcritAttributs() {
        if (!bEcritTag()) return false;
        m_attributs.Adapte(sOuvert(0), sOuvert(1));
        return m_attributs.bEcrit(*m_suite);
    }

    Ref<IEcrivainXML> m_suite;
    std::string m_sPrefixe;
    std::string m_sUri;
    std::vector<std::string> m_ouverts;  ///< An element of another namespace has an empty name.
    /// For each open element, whether the prefix of WordprocessingML stands for it there.
    std::vector<bool> m_prefixeWordML;
    std::pair<std::string, std::string> m_ouvert;  ///< The local name and prefix of the tag that waits.
    bool m_bTagOuvert = false;
    std::vector<std::pair<std::string, std::string>> m_declarations;  ///< Those of the tag that waits.
    CAttributs m_attributs;
};

}  // namespace

Ref<IEcrivainXML> piCreeEcrivainStrict(Ref<IEcrivainXML> suite, std::string_view prefixe, std::string_view uri) {
    return Cree<CEcrivainStrict>(std::move(suite), prefixe, uri);
}

}  // namespace zo
