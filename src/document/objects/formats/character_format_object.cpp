// document/objects/formats/character_format_object.cpp: the language's codes, and the format of a caret.
#include "document/objects/formats/character_format_object.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "document/editing/rich_text.h"
#include "document/formats/range_formats.h"
#include "document/locks.h"
#include "document/undo/undo_manager.h"
#include "ooxml/wordml/properties/run_properties.h"

namespace zo {
namespace {

using Propriete = EProprieteCaractere;

/// By the language's code.
constexpr auto kSoulignements = [] {
    using enum ESoulignement;
    return std::array{
        Aucun,  Simple,      Mots,       Double,          Epais,           Pointille,           PointilleEpais,
        Tirets, TiretsEpais, PointTiret, PointTiretEpais, PointPointTiret, PointPointTiretEpais};
}();

bool bEstCouleurDeSurlignage(CCouleur couleur) {
    CElementW_rPr essai;
    essai.SetSurlignage(couleur);
    return essai.GetSurlignage() == couleur || couleur == kCouleurAutomatique;
}

}  // namespace

Ref<CDocMiseEnFormeVM> pclCreeDocMiseEnFormeVM(Ref<CPlageDocument> plage) {
    return plage ? Cree<CDocMiseEnFormeVM>(Cree<CMiseEnFormeDocPlage>(std::move(plage))) : Cree<CDocMiseEnFormeVM>();
}

Ref<CDocMiseEnFormeVM> pclCreeDocMiseEnFormeVM(CCibleFormat cible) {
    std::optional<CCibleFormat> apres = cible.ApresHistoire();
    Ref<CMiseEnFormeDoc> repli = apres ? Cree<CMiseEnFormeDocFormat>(std::move(*apres)) : nullptr;
    return Cree<CDocMiseEnFormeVM>(Cree<CMiseEnFormeDocFormat>(std::move(cible)), std::move(repli));
}

Ref<CDocMiseEnFormeVM> pclCreeDocMiseEnFormeVM(IDocument* histoire, const std::vector<CElementOOXML*>& elements) {
    return Cree<CDocMiseEnFormeVM>(Cree<CMiseEnFormeDocElement>(histoire, elements));
}

CDocMiseEnFormeVM::CDocMiseEnFormeVM(Ref<CMiseEnFormeDoc> format, Ref<CMiseEnFormeDoc> repli)
    : m_eSansCible(format->veGetAbsence()) {
    Attache(format->piGetHistoire(), format, std::move(repli));
}

CValeurVM CDocMiseEnFormeVM::GetValeur(Propriete propriete) const {
    if (!Cible()) return ValeurAbsente(propriete, m_eSansCible);
    std::optional<CValeurVM> valeur = ValeurEnVigueur(propriete);
    return valeur ? std::move(*valeur) : ValeurAbsente(propriete, Cible()->veGetAbsence());
}

std::optional<CValeurVM> CDocMiseEnFormeVM::ValeurEnVigueur(Propriete propriete) const {
    if (!Cible()) return std::nullopt;
    // The layout's thread rewrites page numbers before a caret, and moves the caret and its format one after the
    // other, under the write lock: read between the two, they would not meet.
    const CVerrouLectureDocument verrou(piGetHistoire());
    const std::optional<uint32_t> caret = Cible()->vnGetPositionAttente();
    if (const auto* enAttente = caret ? TexteRicheDe(*piGetHistoire()).pclGetFormatEnAttente(*caret) : nullptr)
        return EnValeurVM(enAttente->GetValeurCaractere(propriete));
    const std::optional<ValeurCaractere> valeur = Cible()->vLit(propriete);
    return valeur ? std::optional(EnValeurVM(*valeur)) : std::nullopt;
}

void CDocMiseEnFormeVM::SetValeur(Propriete propriete, const CValeurVM& valeurVM, CXError* erreur) {
    if (!Cible()) return;
    const ValeurCaractere valeur = DepuisValeurVM(propriete, valeurVM);
    // No font has an empty name, which a file would not keep: it is what a format reads whose parts differ, or that
    // has nothing to read, and given back it leaves the fonts as they are. A free-standing format holds it, as the font
    // that it was not given.
    if (bEstPolice(propriete) && std::get<CXString>(valeur).empty() && !bEstLibre()) return;
    // As for a read: a caret and a format that the layout has moved only one of would not meet, and a new format would
    // take the place of the one chosen. The format of a caret is the story's, which readers on other threads read under
    // the read lock: it changes under the write lock. The change of a range takes that lock itself, once this is left.
    const bool bSurCaret = [&] {
        const CVerrouEcritureDocument verrou(piGetHistoire());
        const std::optional<uint32_t> caret = Cible()->vnGetPositionAttente();
        if (!caret) return false;
        CMiseEnFormeCaractere& enAttente =
            TexteRicheDe(*piGetHistoire()).pclGetFormatCaractere(*caret, Cible()->vGetFormatPosition());
        if (!bEstPolice(propriete)) {
            enAttente.SetValeurCaractere(propriete, valeur);
        } else {
            for (const Propriete police : kProprietesPolice) enAttente.SetValeurCaractere(police, valeur);
        }
        return true;
    }();
    if (bSurCaret) return;
    Cible()->vModifie(propriete, valeur);
    // Refused, a change leaves the value that was in force; one that was in force already was none to refuse.
    if (bHistoireRefuse(piGetHistoire()) && !Cible()->vbEnVigueur(propriete, valeur) && erreur)
        bSignaleRefus(piGetHistoire(), *erreur);
}

int32_t CDocMiseEnFormeVM::nGetSoulignement() const {
    auto genre = static_cast<ESoulignement>(GetValeur(Propriete::Soulignement).nEnEntier());
    if (genre == ESoulignement::TiretsLongs) genre = ESoulignement::Tirets;
    if (genre == ESoulignement::TiretsLongsEpais) genre = ESoulignement::TiretsEpais;
    const auto trouve = std::ranges::find(kSoulignements, genre);
    return trouve == kSoulignements.end() ? 0 : static_cast<int32_t>(trouve - kSoulignements.begin());
}

void CDocMiseEnFormeVM::SetSoulignement(int32_t style, CXError& erreur) {
    // Long dashes read as dashes: giving back what was read leaves them long. None is written as it is asked, as it
    // also stands for the kinds that the language has no code for.
    if (style != 0 && nGetSoulignement() == style) return;
    const bool bConnu = style >= 0 && style < std::ssize(kSoulignements);
    SetValeur(Propriete::Soulignement, EnValeurVM(bConnu ? kSoulignements[style] : ESoulignement::Aucun), &erreur);
}

CCouleur CDocMiseEnFormeVM::GetSurlignage() const {
    const CCouleur couleur = GetValeur(Propriete::Surlignage).nEnNaturel();
    return couleur == kCouleurAucune ? kCouleurTransparente : couleur;
}

void CDocMiseEnFormeVM::SetSurlignage(CCouleur couleur, CXError& erreur) {
    if (!Cible()) return;
    if (couleur == kCouleurTransparente) couleur = kCouleurAucune;
    if (!bEstCouleurDeSurlignage(couleur)) return erreur.SetErreur(EErreur::CouleurSurlignageInvalide, couleur);
    SetValeur(Propriete::Surlignage, EnValeurVM(couleur), &erreur);
}

void CDocMiseEnFormeVM::SetPositionVerticale(int32_t position, CXError& erreur) {
    if (!Cible()) return;
    if (position < 0 || position > static_cast<int32_t>(EPositionVerticale::Indice))
        return erreur.SetErreur(EErreur::OperationImpossible);
    SetValeur(Propriete::PositionVerticale, CValeurVM::Entier(position), &erreur);
}

void CDocMiseEnFormeVM::vReinitialise(const STAppel&) {
    if (!Cible() || bEstLibre()) Attache(nullptr, Cree<CMiseEnFormeDocLibre>());
}

void CDocMiseEnFormeVM::vCopieDepuis(const CDocMiseEnFormeVM& source, const STAppel& appel) {
    // One whose document has let go of its owner takes nothing, as it writes nothing.
    if (!source.Cible() || !Cible()) return;
    // Read before this document is held: the source may lie in another, whose writer may be waiting to read this one.
    // What the source has not set, or what the pieces of a range do not have in common, is left as it is: what that
    // reads as, automatic colours, no underline or text on the line, would be written over every piece.
    std::vector<std::pair<Propriete, CValeurVM>> valeurs;
    for (const Propriete propriete : kProprietesMiseEnForme) {
        if (std::optional<CValeurVM> valeur = source.ValeurEnVigueur(propriete))
            valeurs.emplace_back(propriete, std::move(*valeur));
    }
    if (bEstLibre()) {
        // A free-standing one becomes what the source is, not set where the source is not: a value that only it had
        // would otherwise outlive the copy. It takes them in a new format, which then replaces it: running out of
        // memory halfway leaves it as it was.
        auto copie = Cree<CMiseEnFormeDocLibre>();
        for (const auto& [propriete, valeur] : valeurs) copie->vModifie(propriete, DepuisValeurVM(propriete, valeur));
        return Attache(nullptr, std::move(copie));
    }
    // Held from the first change to the last, so that no step of another thread, such as the layout's, joins the group.
    const CVerrouEcritureDocument verrou(piGetHistoire());
    const CPorteeGroupe groupe(piGetHistoire());
    // The format of a style of its own takes them as a whole, as no history groups them.
    Cible()->vEnUneFois([&] {
        for (const auto& [propriete, valeur] : valeurs) SetValeur(propriete, valeur, &appel.erreur);
    });
}

}  // namespace zo
