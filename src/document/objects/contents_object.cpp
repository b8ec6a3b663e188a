// document/objects/contents_object.cpp: between the settings of a table of contents and the instruction of its field.
#include "document/objects/contents_object.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "document/locks.h"
#include "document/objects/text/field_search.h"
#include "document/undo/undo_manager.h"
#include "runtime/text/format.h"
#include "runtime/text/number_text.h"

namespace zo {
namespace {

constexpr std::u16string_view kSeparateursStyles = u",\t\r\n";

/// The switches that the settings make. The field keeps the others as it spells them: a table of figures, of given
/// levels or of a bookmark's headings stays one.
constexpr std::u16string_view kCommutateursReglages[] = {u"h", u"z", u"u", u"o", u"t", u"n"};

/// What of a field's instruction the settings do not make, each switch after a space; and whether the levels that it
/// was read as are only those of a table that names none, which lists other entries than headings.
struct STResteDuChamp {
    std::u16string commutateurs;
    /// The arguments of no switch, each after a space. They come before the switches: after a switch without an
    /// argument, such as the one that leaves out the page numbers, they would be read as its argument.
    std::u16string arguments;
    bool bNiveauxImplicites = false;
    /// The switch that leaves out the page numbers, as spelt when it names the levels that it leaves them out of.
    std::u16string sansNumeros = u"\\n";
    /// The styles that the style switch gives a level that no entry of a list read from it stands for: one past the
    /// ninth, below the first, or none at all. The field's update lists their paragraphs at the nearest level all the
    /// same, so a write of the other settings keeps them, as the field spells them, unless the list reaches that level
    /// or names that style itself: the update takes a style's last level, which would then be the kept one.
    std::vector<std::pair<std::u16string, std::u16string>> stylesHorsListe;
    /// The pairs of the style switch whose style a later pair names again, in any case, each with the level that the
    /// update takes for that style. They decide nothing, and the object does not show them; a write of the other
    /// settings keeps them, before the switch's other pairs, while the style keeps that level there.
    struct STPaireMasquee {
        std::u16string nom;
        std::u16string niveau;
        uint32_t nNiveauLu = 0;
    };
    std::vector<STPaireMasquee> stylesMasques;

    /// Those that `code`, written without them, leaves as they are: the style switch names each style, at the level
    /// that it was read at, and a pair put before that switch's own decides nothing either. Each pair after a
    /// semicolon but the first.
    std::u16string sStylesMasques(std::u16string_view code) const {
        if (stylesMasques.empty()) return {};
        STParametresChamp parametres;
        LitMotInstruction(code);
        if (!bLitParametresChamp(code, parametres)) return {};
        const auto* liste = parametres.autres.pclCherche(u"t");
        if (!liste) return {};
        CEnsembleChaines nommes;
        for (const auto& [nom, niveau] : PairesStyles(*liste)) nommes.pclTrouveOuAjoute(nom);
        const STOptionsTOC options = LitOptionsTOC(parametres);
        std::u16string texte;
        for (const STPaireMasquee& paire : stylesMasques) {
            const uint32_t* niveau = options.niveaux.pclCherche(paire.nom);
            if (!nommes.bContient(paire.nom) || !niveau || *niveau != paire.nNiveauLu) continue;
            texte += (texte.empty() ? u"" : u";") + paire.nom + u";" + paire.niveau;
        }
        return texte;
    }

    /// Those that a list of `nNiveaux` entries, which names `nommes`, leaves as they are, each pair after a semicolon
    /// but the first.
    std::u16string sStylesHorsListe(size_t nNiveaux, const CEnsembleChaines& nommes) const {
        std::u16string texte;
        for (const auto& [nom, niveau] : stylesHorsListe) {
            const int32_t n = nTexteVersEntier(niveau);
            if ((n >= 1 && std::cmp_less_equal(n, nNiveaux)) || nommes.bContient(nom)) continue;
            texte += (texte.empty() ? u"" : u";") + nom + u";" + niveau;
        }
        return texte;
    }
};

/// Nothing for an instruction that cannot be read, as one whose quote is not closed.
std::optional<STResteDuChamp> ResteDuChamp(std::u16string_view instruction) {
    STResteDuChamp reste;
    LitMotInstruction(instruction);
    STParametresChamp parametres;
    const auto commutateurs = DecoupeCommutateurs(instruction);
    if (!commutateurs || !bLitParametresChamp(instruction, parametres)) return std::nullopt;
    std::u16string_view sansNumeros;  // Of a switch given twice, the last holds.
    for (const auto& [nom, texte] : *commutateurs) {
        if (nom == u"n") sansNumeros = texte;
        if (nom.empty()) {
            reste.arguments += u" " + std::u16string(texte);
        } else if (std::ranges::find(kCommutateursReglages, nom) == std::end(kCommutateursReglages)) {
            reste.commutateurs += u" " + std::u16string(texte);
        }
    }
    if (const auto* niveaux = parametres.autres.pclCherche(u"n"); niveaux && !niveaux->empty())
        reste.sansNumeros = sansNumeros;
    if (const auto* styles = parametres.autres.pclCherche(u"t")) {
        const std::vector<STPaireStyle> paires = PairesStyles(*styles);
        CEnsembleChaines suivants;  // The styles of the pairs after the one read, with how often each is named.
        for (const STPaireStyle& paire : paires) ++*suivants.pclTrouveOuAjoute(paire.nom);
        const STOptionsTOC options = LitOptionsTOC(parametres);
        for (const auto& [nom, niveau] : paires) {
            uint32_t& nReste = *suivants.pclTrouveOuAjoute(nom);
            if (--nReste > 0) {
                const uint32_t* lu = options.niveaux.pclCherche(nom);
                reste.stylesMasques.push_back({std::u16string(nom), std::u16string(niveau), lu ? *lu : 0});
            } else if (const int32_t n = nTexteVersEntier(niveau); n < 1 || n > kNbNiveauxTOC) {
                reste.stylesHorsListe.emplace_back(nom, niveau);
            }
        }
    }
    reste.bNiveauxImplicites = !parametres.autres.bContient(u"o") && !parametres.autres.bContient(u"t") &&
                               !LitOptionsTOC(parametres).bDesTitres;
    return reste;
}

void AjouteStyle(std::u16string& liste, std::u16string_view style, int32_t niveau) {
    liste += sFormate(u"%s%s;%d", liste.empty() ? u"" : u";", style, niveau);
}

}  // namespace

void CDocTableDesMatieresVM::Attache(IDocument* histoire, const STChampSitue& champ) {
    CObjetDocument::Attache(histoire, champ.debut);
    LitCode(champ.sGetInstruction());
}

std::optional<std::u16string> CDocTableDesMatieresVM::Instruction() const {
    IDocument* histoire = piGetHistoire();
    const std::optional<STChampSitue> champ = histoire && Cible() ? ChampDe(*histoire, *Cible()) : std::nullopt;
    return champ ? std::optional<std::u16string>(champ->sGetInstruction().Vue()) : std::nullopt;
}

void CDocTableDesMatieresVM::LitCode(std::u16string_view code) const {
    std::optional<std::u16string> lu(code);
    STParametresChamp parametres;
    LitMotInstruction(code);
    if (!bLitParametresChamp(code, parametres)) return;
    const STOptionsTOC options = LitOptionsTOC(parametres);
    std::array<std::u16string, kNbNiveauxTOC> listes;
    NomsParNiveau lus(kNbNiveauxTOC);
    std::map<std::u16string, uint32_t> parNom;  // Each level lists its styles in the order of their names.
    for (const auto& [style, niveau] : options.niveaux) parNom.emplace(style, niveau);
    for (const auto& [style, niveau] : parNom) {
        if (niveau < 1 || niveau > uint32_t{kNbNiveauxTOC}) continue;
        std::u16string& liste = listes[niveau - 1];
        liste += (liste.empty() ? u"" : u"\t") + style;
        lus[niveau - 1].push_back(style);
    }
    CTableauCXString niveaux(listes.begin(), listes.end());
    m_bNumerosPage = options.bNumerosPage;
    m_niveaux = std::move(niveaux);
    m_nomsLus = std::move(lus);
    m_sCode = std::move(lu);
}

std::vector<std::u16string_view> CDocTableDesMatieresVM::Noms(size_t indice) const {
    const std::u16string_view liste = m_niveaux[indice].Vue();
    if (indice < m_nomsLus.size()) {
        const std::vector<std::u16string>& lus = m_nomsLus[indice];
        std::u16string texte;
        for (const std::u16string& nom : lus) texte += (texte.empty() ? u"" : u"\t") + nom;
        if (texte == liste) return {lus.begin(), lus.end()};
    }
    return DecoupeSurSeparateurs(liste, kSeparateursStyles);
}

void CDocTableDesMatieresVM::Relit() const {
    const CVerrouLectureDocument verrou(piGetHistoire());
    std::optional<std::u16string> code = Instruction();
    if (!code || code == m_sCode) return;
    if (!m_ecrits || m_ecrits->code != *code) return LitCode(*code);
    // A redo gives the field back what this object wrote: the settings read as they were given.
    CTableauCXString niveaux = m_ecrits->niveaux;
    NomsParNiveau lus = m_ecrits->lus;
    m_bNumerosPage = m_ecrits->bNumerosPage;
    m_niveaux = std::move(niveaux);
    m_nomsLus = std::move(lus);
    m_sCode = std::move(code);
}

std::u16string CDocTableDesMatieresVM::sConstruitCode() const {
    return sConstruitCode(true, u"\\n", {}, {});
}

bool CDocTableDesMatieresVM::bNiveauxDesTitres() const {
    if (m_niveaux.size() != kNbNiveauxTOC) return false;
    for (int32_t niveau = 1; niveau <= kNbNiveauxTOC; ++niveau) {
        if (m_niveaux[niveau - 1].Vue() != sStyleTitre(niveau)) return false;
    }
    return true;
}

std::u16string CDocTableDesMatieresVM::sConstruitCode(bool bAvecNiveaux, std::u16string_view sansNumeros,
                                                      std::u16string_view arguments, std::u16string_view stylesGardes,
                                                      std::u16string_view stylesAvant) const {
    std::u16string styles;
    std::vector<int32_t> titres;  // The levels that list their own heading style, in order.
    for (int32_t niveau = 1; bAvecNiveaux && niveau <= std::ssize(m_niveaux); ++niveau) {
        if (m_niveaux[niveau - 1].empty()) continue;
        for (const std::u16string_view style : Noms(static_cast<size_t>(niveau - 1))) {
            if (niveau > kNbNiveauxTOC || style != sStyleTitre(niveau)) {
                AjouteStyle(styles, style, niveau);
            } else if (titres.empty() || titres.back() != niveau) {
                titres.push_back(niveau);
            }
        }
    }

    // The outline switch can only name levels that follow each other.
    size_t nSuivis = 0;
    while (nSuivis < titres.size() && titres[nSuivis] == titres.front() + static_cast<int32_t>(nSuivis)) ++nSuivis;
    for (const int32_t niveau : std::span(titres).subspan(nSuivis)) AjouteStyle(styles, sStyleTitre(niveau), niveau);
    if (!stylesGardes.empty()) styles += (styles.empty() ? u"" : u";") + std::u16string(stylesGardes);
    if (!styles.empty() && !stylesAvant.empty()) styles = std::u16string(stylesAvant) + u";" + styles;

    std::u16string code = u"TOC" + std::u16string(arguments) + u" \\h \\z \\u ";
    if (nSuivis > 0) code += sFormate(uR"( \o "%d-%d")", titres.front(), titres[nSuivis - 1]);
    if (!styles.empty()) code += u" \\t " + sEntreGuillemets(styles);
    return m_bNumerosPage ? code : code + u" " + std::u16string(sansNumeros);
}

bool CDocTableDesMatieresVM::bAppliqueCode(bool& bIllisible) {
    IDocument* histoire = piGetHistoire();
    const CVerrouEcritureDocument verrou(histoire);
    const std::optional<STChampSitue> champ = histoire && Cible() ? ChampDe(*histoire, *Cible()) : std::nullopt;
    if (!champ) return true;
    // What wants memory comes before the step: once the field has taken it, the write no longer fails.
    // A table that names no level, read as one of every heading, does not become one while its levels stay so.
    const std::optional<STResteDuChamp> lu = ResteDuChamp(champ->sGetInstruction().Vue());
    bIllisible = !lu;
    if (!lu) return false;
    const STResteDuChamp& reste = *lu;
    CEnsembleChaines nommes;  // In any case, as the update tells styles apart.
    for (size_t i = 0; i < m_niveaux.size(); ++i) {
        if (m_niveaux[i].empty()) continue;
        for (const std::u16string_view nom : Noms(i)) nommes.pclTrouveOuAjoute(nom);
    }
    const bool bAvecNiveaux = !(reste.bNiveauxImplicites && bNiveauxDesTitres());
    const std::u16string gardes = reste.sStylesHorsListe(m_niveaux.size(), nommes);
    const std::u16string masques =
        reste.sStylesMasques(sConstruitCode(bAvecNiveaux, reste.sansNumeros, reste.arguments, gardes));
    STEcrits ecrits{
        sConstruitCode(bAvecNiveaux, reste.sansNumeros, reste.arguments, gardes, masques) + reste.commutateurs,
        m_bNumerosPage, m_niveaux, m_nomsLus};
    std::u16string code = ecrits.code;
    if (!bEnregistreInstruction(*histoire, *champ, code)) return false;
    m_sCode = std::move(code);
    m_ecrits = std::move(ecrits);
    return true;
}

void CDocTableDesMatieresVM::Applique(bool bNumeros, CTableauCXString niveaux, std::optional<NomsParNiveau> lus,
                                      CXError& erreur) {
    // A change that the history refuses, or that a field whose instruction cannot be read would lose its switches to,
    // is refused whole: the object keeps the settings that it had, those of a reset included, which the field does not
    // hold. They are copied before any is replaced.
    CTableauCXString niveauxAvant = m_niveaux;
    NomsParNiveau lusAvant = m_nomsLus;
    std::optional<std::u16string> codeAvant = m_sCode;
    const bool bNumerosAvant = m_bNumerosPage;
    // Unless the field takes the change, which it may not when memory runs out, the settings are read from it again.
    m_sCode.reset();
    m_bNumerosPage = bNumeros;
    m_niveaux = std::move(niveaux);
    if (lus) m_nomsLus = std::move(*lus);
    bool bIllisible = false;
    if (bAppliqueCode(bIllisible) || (!bIllisible && !bHistoireRefuse(piGetHistoire()))) return;
    m_bNumerosPage = bNumerosAvant;
    m_niveaux = std::move(niveauxAvant);
    m_nomsLus = std::move(lusAvant);
    m_sCode = std::move(codeAvant);
    erreur.SetErreur(EErreur::OperationImpossible);
}

void CDocTableDesMatieresVM::SetNumerosPage(bool bNumeros, CXError& erreur) {
    Applique(bNumeros, Niveaux(), std::nullopt, erreur);
}

void CDocTableDesMatieresVM::SetNiveaux(const CTableauCXString& niveaux, CXError& erreur) {
    Applique(bGetNumerosPage(), niveaux, std::nullopt, erreur);
}

void CDocTableDesMatieresVM::vCopieDepuis(const CDocTableDesMatieresVM& source, const STAppel& appel) {
    CTableauCXString niveaux = source.Niveaux();
    NomsParNiveau lus = source.m_nomsLus;
    Applique(source.bGetNumerosPage(), std::move(niveaux), std::move(lus), appel.erreur);
}

void CDocTableDesMatieresVM::vReinitialise(const STAppel&) {
    // The empty levels first: a reset that runs out of memory leaves the settings as they were, not half reset.
    CTableauCXString niveaux(kNbNiveauxTOC);
    m_bNumerosPage = false;
    m_niveaux = std::move(niveaux);
    m_nomsLus.clear();
    m_ecrits.reset();
}

}  // namespace zo
