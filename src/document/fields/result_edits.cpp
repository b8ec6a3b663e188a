// document/fields/result_edits.cpp: replacing a result, or merging it into the old runs.
#include "document/fields/result_edits.h"

#include <algorithm>

#include "document/editing/field_commands.h"
#include "document/editing/node_commands.h"
#include "document/editing/rich_text.h"
#include "document/editing/run_chunks.h"
#include "document/stories/element_span.h"
#include "document/undo/undo_manager.h"
#include "document/visitors/range_visitor.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/formatting/run_walk.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/inline/run.h"

namespace zo {
namespace {

using Anciens = std::vector<CElementW_t*>;
using Liens = std::vector<Poignee<CElementW_hyperlink>>;

/// The links around the old texts of a result, each inner one before those around it.
Liens LiensAutour(const Anciens& anciens) {
    Liens liens;
    for (const CElementW_t* texte : anciens) {
        for (CElementOOXML* parent = texte->pclGetParent(); parent && !parent->pclEn<CElementW_p>();
             parent = parent->pclGetParent()) {
            auto* lien = parent->pclEn<CElementW_hyperlink>();
            if (lien && std::ranges::find(liens, lien) == liens.end()) liens.emplace_back(lien);
        }
    }
    return liens;
}

/// A link that held only old text of the result would stay behind empty, showing nothing: it goes in the same step.
void RetireLiensVides(IDocument& histoire, const Liens& liens) {
    for (const Poignee<CElementW_hyperlink>& lien : liens) {
        if (!lien || !lien->bEstAttache() || !lien->Enfants().empty()) continue;
        if (const auto place = EtendueDe(histoire, *lien))
            bEnregistre<CCommandeSupprimeNoeud>(histoire, *lien, place->debut, place->nLongueur());
    }
}

class CCommandeInsereSeparateur final : public CCommandeAuNoeud {
public:
    CCommandeInsereSeparateur(IDocument& histoire, ICaractereChamp& debut, ICaractereChamp& fin)
        : CCommandeAuNoeud(histoire, fin), m_debut(debut) {}

private:
    uint32_t nDecalage(const CElementOOXML&) const override { return 0; }
    STEdition<CElementOOXML> Insere(IParagrapheDocument&, INoeudDocument& fin) override {
        return {fin.pclEnCaractereChamp()->pclInsereSeparateur(m_debut.get()), nullptr};
    }

    TRepere<ICaractereChamp> m_debut;
};

/// A bookmark that stands in an old result is the user's, and may be the target of a reference: it stays.
constexpr uint32_t kRetraitDansLeResultat = kEditionDansLesChamps | kEditionGardeSignets;

/// One old text.
void Supprime(IDocument& histoire, const CElementW_t& texte) {
    if (const auto etendue = EtendueDe(histoire, texte); etendue && !etendue->bVide())
        TexteRicheDe(histoire).Remplace(u"", etendue->debut, etendue->nLongueur(), kRetraitDansLeResultat);
}

/// The drawings that stand in the result itself, in a link or not; a field inside it is one piece, which goes whole.
void DessinsEntre(std::span<const STFormatSegment> pieces, std::vector<STEtendue>& dessins) {
    for (const STFormatSegment& piece : pieces) {
        if (!piece.element) continue;
        if (piece.element->pclEnObjetDessin()) dessins.push_back({piece.debut, piece.fin});
        if (piece.element->pclEnHyperlien()) DessinsEntre(piece.contenu, dessins);
    }
}

/// From the start of the first old text to the end of the last, around the drawings between them: a picture that the
/// user put there is no part of what the field shows, and it stays, after the new text, as the bookmarks there do.
void SupprimeAutourDesDessins(IDocument& histoire, STEtendue ancien) {
    std::vector<STFormatSegment> pieces;
    for (STSegmentTexte& segment : RecupereElementsPlage(
             histoire.pclGetRacine(), ancien.debut, static_cast<int32_t>(ancien.nLongueur()), kPlageSansChampExterne))
        pieces.push_back(std::move(segment.format));
    std::vector<STEtendue> dessins;
    DessinsEntre(pieces, dessins);
    uint32_t fin = ancien.fin;
    for (auto dessin = dessins.rbegin();; ++dessin) {
        const uint32_t debut = dessin == dessins.rend() ? ancien.debut : std::clamp(dessin->fin, ancien.debut, fin);
        if (fin > debut)
            TexteRicheDe(histoire).Remplace(u"", debut, fin - debut, kEditionDepuisUnChamp | kEditionGardeSignets);
        if (dessin == dessins.rend()) return;
        fin = std::clamp(dessin->debut, ancien.debut, debut);
    }
}

/// The run content beside a node, in its run or at the near end of the run beside that one; null past anything else.
INoeudTexte* pclContenuVoisin(const CElementOOXML& noeud, EVoisinage cote) {
    const auto voisin = [cote](const CElementOOXML& element) -> CElementOOXML* {
        const CElementOOXML* parent = element.pclGetParent();
        if (!parent) return nullptr;
        const auto freres = parent->Enfants();
        const auto place = std::ranges::find(freres, &element, &ElementPossede::get);
        if (place == freres.end()) return nullptr;
        if (cote == EVoisinage::Apres) return place + 1 == freres.end() ? nullptr : place[1].get();
        return place == freres.begin() ? nullptr : place[-1].get();
    };
    CElementOOXML* proche = voisin(noeud);
    const CElementOOXML* run = noeud.pclGetParent();
    if (!proche && run && run->pclEn<CElementW_r>()) {
        CElementOOXML* suivant = voisin(*run);
        const auto enfants =
            suivant && suivant->pclEn<CElementW_r>() ? suivant->Enfants() : std::span<const ElementPossede>();
        if (!enfants.empty()) proche = cote == EVoisinage::Apres ? enfants.front().get() : enfants.back().get();
    }
    INoeudDocument* modele = proche ? proche->pclGetInterfaceModele() : nullptr;
    return modele ? modele->pclEnTexte() : nullptr;
}

/// How a text cut into runs writes a piece of run content; none for content that no character stands for.
std::optional<std::u16string> sFormeDe(const INoeudTexte& contenu) {
    switch (contenu.nGetGenreTexte()) {
        case EGenreTexte::Texte: return std::u16string(contenu.GetTexte().Vue());
        case EGenreTexte::Tabulation: return u"\t";
        case EGenreTexte::RetourChariot: return u"\n";
        case EGenreTexte::TiretInsecable: return u"\u2011";
        case EGenreTexte::TiretConditionnel: return u"\u00AD";
        case EGenreTexte::Saut:
            switch (contenu.nGetTypeSaut()) {
                case ETypeSaut::Page: return u"\f";
                case ETypeSaut::Colonne:
                    return u"\x1B"
                           u"A";
                default: return u"\n";
            }
        default: return std::nullopt;
    }
}

/// A result as its runs will hold it: a CR LF, which cannot end a paragraph inside it, is a line break, and the other
/// control characters that stand for no element go.
std::u16string sFormeResultat(std::u16string_view texte) {
    std::u16string forme;
    for (std::u16string_view reste = texte; !reste.empty();) {
        const std::u16string_view avant = reste;
        const STMorceauRun morceau = LitMorceauRun(reste);
        if (!morceau.contenu) {
            forme += u'\n';
        } else if (*morceau.contenu != EContenuRun::Texte) {
            forme += avant.substr(0, avant.size() - reste.size());
        } else {
            std::ranges::copy_if(morceau.texte, std::back_inserter(forme), [](char16_t c) { return c >= u' '; });
        }
    }
    return forme;
}

/// The old result, from the first of its texts to the last, and the tabs and breaks just around them.
struct STAncienResultat {
    CElementOOXML* premier;
    CElementOOXML* dernier;
    /// Its texts, with the tabs and breaks that stand right between two of them.
    std::u16string forme;
    bool bElementsEntre = false;                                        ///< Some do.
    std::vector<std::pair<INoeudTexte*, std::u16string>> avant, apres;  ///< The nearest first.
    /// What no text of it says stands between two of its texts: a field, which shows its own result there, run
    /// content that shows a character of its own, or the end of a paragraph, which the new result does not hold.
    bool bAutreEntre = false;
};

/// Run content that shows what no text says: a symbol, a page number, a part of the date.
bool bMontreSonPropreCaractere(const INoeudTexte& contenu) {
    using enum EGenreTexte;
    switch (contenu.nGetGenreTexte()) {
        case Symbole:
        case NumeroPage:
        case JourCourt:
        case MoisCourt:
        case AnneeCourte:
        case JourLong:
        case MoisLong:
        case AnneeLongue: return true;
        default: return false;
    }
}

STAncienResultat LitAncienResultat(const STChamp& champ, const Anciens& anciens) {
    STAncienResultat ancien{anciens.front(), anciens.back()};
    ancien.bAutreEntre = champ.bChampEntreTextes;
    // The walk between two texts stops at any other content: a field, a bookmark, the end of a paragraph.
    const auto element = [](const INoeudTexte* contenu) {
        return contenu && contenu->nGetGenreTexte() != EGenreTexte::Texte ? sFormeDe(*contenu) : std::nullopt;
    };
    for (size_t i = 0; i < anciens.size(); ++i) {
        ancien.forme += anciens[i]->GetTexte().Vue();
        const INoeudTexte* contenu = anciens[i];
        while (i + 1 < anciens.size() && (contenu = pclContenuVoisin(*contenu, EVoisinage::Apres)) != anciens[i + 1]) {
            const auto forme = element(contenu);
            if (!forme) {
                ancien.bAutreEntre = ancien.bAutreEntre || (contenu && bMontreSonPropreCaractere(*contenu));
                break;
            }
            ancien.forme += *forme;
            ancien.bElementsEntre = true;
        }
        if (i + 1 < anciens.size() &&
            anciens[i]->pclChercheAncetre<CElementW_p>() != anciens[i + 1]->pclChercheAncetre<CElementW_p>())
            ancien.bAutreEntre = true;
    }
    for (const auto& [bout, cote, liste] : {std::tuple(ancien.premier, EVoisinage::Avant, &ancien.avant),
                                            std::tuple(ancien.dernier, EVoisinage::Apres, &ancien.apres)}) {
        for (INoeudTexte* contenu = pclContenuVoisin(*bout, cote); const auto forme = element(contenu);
             contenu = pclContenuVoisin(*contenu, cote))
            liste->emplace_back(contenu, *forme);
    }
    return ancien;
}

/// A result of tabs and breaks alone: how a text writes them, and the first and the last of them.
struct STElementsSansTexte {
    std::u16string forme;
    CElementOOXML* premier = nullptr;
    CElementOOXML* dernier = nullptr;
};

/// The tabs and breaks that end a result without text and that the new one ends with too, from the first; none for a
/// field without a result part.
STElementsSansTexte ElementsSansTexte(const STChamp& champ, std::u16string_view texte) {
    STElementsSansTexte elements;
    if (!champ.bASeparateur && !champ.simple) return elements;
    const CElementOOXML* depuis = champ.fin.get();
    INoeudTexte* contenu = depuis ? pclContenuVoisin(*depuis, EVoisinage::Avant) : nullptr;
    if (const CElementOOXML* simple = champ.simple.get()) {
        const auto runs = simple->Enfants();
        const auto dernier = runs.empty() || !runs.back()->pclEn<CElementW_r>() ? nullptr : runs.back().get();
        INoeudDocument* modele =
            dernier && !dernier->Enfants().empty() ? dernier->Enfants().back()->pclGetInterfaceModele() : nullptr;
        contenu = modele ? modele->pclEnTexte() : nullptr;
    }
    for (; contenu && contenu->nGetGenreTexte() != EGenreTexte::Texte;
         contenu = pclContenuVoisin(*contenu, EVoisinage::Avant)) {
        const auto forme = sFormeDe(*contenu);
        if (!forme || !texte.ends_with(*forme)) break;
        texte.remove_suffix(forme->size());
        elements.forme.insert(0, *forme);
        elements.premier = contenu->pclGetElement();
        if (!elements.dernier) elements.dernier = elements.premier;
    }
    return elements;
}

/// The tabs and breaks that a new result starts or ends with may be those that an earlier update wrote around its text:
/// when the old result has the same ones there, they are part of it, and give way to the new ones, so that each update
/// does not add them again. When the whole old result already reads as the new one, it answers false.
bool bEtendAuxBouts(STAncienResultat& ancien, std::u16string_view texte) {
    std::u16string_view milieu = texte;
    const auto prend = [&](const auto& bouts, bool bDebut) {
        CElementOOXML* dernierPris = nullptr;
        for (const auto& [contenu, forme] : bouts) {
            if (bDebut ? !milieu.starts_with(forme) : !milieu.ends_with(forme)) break;
            bDebut ? milieu.remove_prefix(forme.size()) : milieu.remove_suffix(forme.size());
            dernierPris = contenu->pclGetElement();
        }
        return dernierPris;
    };
    CElementOOXML* debut = prend(ancien.avant, true);
    CElementOOXML* fin = prend(ancien.apres, false);
    if (milieu == ancien.forme && !ancien.bAutreEntre) return false;
    if (debut) ancien.premier = debut;
    if (fin) ancien.dernier = fin;
    return true;
}

/// The old result of a field goes from the start of its first text to the end of its last, and the new one takes its
/// place: what precedes the first text and what follows the last, such as a tab before the end character or the end of
/// a simple field, is no part of it and stays where it was, unless the new result begins or ends with it too (a tab
/// before "abc" therefore still stands before "xyz" that replaces it). The fields between the two texts go whole. A
/// complex field's result takes the format of its instruction, and a simple field's none, as one that had no result
/// does; with `proprietes`, it takes those. A result of one text goes by its node: a removal by position walks from the
/// start of the outermost field, which for each page number of a table of contents is the whole table.
void RemplaceAnciens(IDocument& histoire, const STChamp& champ, const Anciens& anciens, const STAncienResultat& ancien,
                     std::u16string_view texte, std::optional<const CElementW_rPr*> proprietes = std::nullopt) {
    const Poignee<CElementOOXML> premier(ancien.premier), dernier(ancien.dernier);
    const Liens liens = LiensAutour(anciens);
    const bool bSimple = static_cast<bool>(champ.simple);
    if (!texte.empty()) {
        INoeudDocument& avant = *premier->pclGetInterfaceModele();
        if (proprietes) {
            bEnregistre<CCommandeInsereChampTexte>(histoire, avant, texte, *proprietes);
        } else {
            bEnregistre<CCommandeInsereChampTexte>(histoire, avant, texte, champ.premierMorceau.get(), bSimple);
        }
    }
    const auto debut = premier ? EtendueDe(histoire, *premier) : std::nullopt;
    const auto fin = dernier ? EtendueDe(histoire, *dernier) : std::nullopt;
    if (!debut || !fin || fin->fin <= debut->debut) return;
    if (premier == dernier) {
        bEnregistre<CCommandeSupprimeNoeud>(histoire, *premier, debut->debut, debut->nLongueur());
    } else {
        SupprimeAutourDesDessins(histoire, {debut->debut, fin->fin});
    }
    RetireLiensVides(histoire, liens);
}

/// The new text of each old run. Each separator that the old text has too stays in its run, and what precedes it goes
/// to the run in which the text that it replaces began.
std::vector<std::u16string> Repartit(const Anciens& anciens, std::span<const STMorceauResultat> morceaux) {
    std::vector<std::u16string> textes(anciens.size());
    size_t run = 0, decalage = 0, premier = 0;
    for (size_t i = 0; i < morceaux.size(); ++i) {
        const std::u16string& separateur = morceaux[i].texte;
        if (!morceaux[i].bSeparateur || separateur.empty()) continue;
        size_t hote = run, place = anciens[hote]->GetTexte().Vue().find(separateur, decalage);
        while (place == separateur.npos && ++hote < anciens.size())
            place = anciens[hote]->GetTexte().Vue().find(separateur);
        if (place == separateur.npos) break;

        textes[run] += sTexteDe(morceaux.subspan(premier, i - premier));
        textes[hote] += separateur;
        premier = i + 1;
        run = hote;
        decalage = place + separateur.size();
        if (decalage == anciens[run]->nGetLongueur() && run + 1 < anciens.size()) ++run, decalage = 0;
    }
    textes[run] += sTexteDe(morceaux.subspan(premier));
    return textes;
}

void FusionneResultatChamp(IDocument& histoire, const Anciens& anciens, std::span<const STMorceauResultat> morceaux) {
    const std::vector<std::u16string> textes = Repartit(anciens, morceaux);
    const std::vector<Poignee<CElementW_t>> runs(anciens.begin(), anciens.end());
    const Liens liens = LiensAutour(anciens);
    for (size_t i = runs.size(); i-- > 0;) {
        if (!runs[i] || runs[i]->GetTexte().Vue() == textes[i]) continue;
        if (textes[i].empty()) {
            Supprime(histoire, *runs[i]);
        } else {
            bEnregistre<CCommandeTexteRun>(histoire, *runs[i], textes[i]);
        }
    }
    RetireLiensVides(histoire, liens);
}

}  // namespace

void AssureSeparateur(IDocument& histoire, const STChamp& champ) {
    if (champ.fin && !champ.bASeparateur) bEnregistre<CCommandeInsereSeparateur>(histoire, *champ.debut, *champ.fin);
}

void SupprimeResultat(IDocument& histoire, const STChamp& champ, uint32_t debut) {
    const uint32_t fin = champ.Etendue(histoire)->fin;
    if (fin > debut) TexteRicheDe(histoire).Remplace(u"", debut, fin - debut, kEditionDepuisUnChamp);
}

void RemplaceResultatChamp(IDocument& histoire, const STChamp& champ, std::span<const STMorceauResultat> morceaux,
                           bool bGardeFormat) {
    Anciens anciens;
    for (const auto& run : champ.resultat) {
        if (pclSiDansHistoire(&histoire, run)) anciens.emplace_back(run.get());
    }
    const std::u16string texte = sFormeResultat(sTexteDe(morceaux));
    if (!anciens.empty()) {
        STAncienResultat ancien = LitAncienResultat(champ, anciens);
        if (!bEtendAuxBouts(ancien, texte)) return;
        // Parts are matched by their texts: a result with tabs or breaks, which are elements of their own, in the old
        // one or the new, or with a field, a symbol or a paragraph's end between its texts, goes whole into the place
        // of the old one, in the format of its first text: the ends of paragraphs between its texts go with them.
        const bool bParParties = ancien.premier == anciens.front() && ancien.dernier == anciens.back() &&
                                 !ancien.bElementsEntre && !ancien.bAutreEntre && !bTientDesElements(texte) &&
                                 texte == sTexteDe(morceaux);
        if (bGardeFormat && !texte.empty() && bParParties) return FusionneResultatChamp(histoire, anciens, morceaux);
        AssureSeparateur(histoire, champ);
        if (bGardeFormat && !texte.empty())
            return RemplaceAnciens(histoire, champ, anciens, ancien, texte, pclGetProprietesRunDirectes(*anciens[0]));
        return RemplaceAnciens(histoire, champ, anciens, ancien, texte);
    }
    // A result of tabs and breaks alone has no text to find it by, and nothing of it goes as an old text would: it may
    // be the tab that followed a text which an empty result took away. The new result comes after it, and takes the
    // place only of those that it ends with, so that each update does not add them again; when they are all of it,
    // nothing changes.
    const STElementsSansTexte elements = ElementsSansTexte(champ, texte);
    if (elements.forme == texte) return;
    if (elements.premier) {
        const auto debut = EtendueDe(histoire, *elements.premier), fin = EtendueDe(histoire, *elements.dernier);
        if (debut && fin && fin->fin > debut->debut)
            TexteRicheDe(histoire).Remplace(u"", debut->debut, fin->fin - debut->debut,
                                            champ.simple ? kEditionDansLesChamps : kEditionDepuisUnChamp);
    }
    AssureSeparateur(histoire, champ);
    if (!champ.Etendue(histoire)) return;
    if (champ.simple) {
        TexteRicheDe(histoire).InsereChampCode(*champ.simple, texte);
    } else {
        TexteRicheDe(histoire).InsereChampTexte(*champ.fin, texte, champ.premierMorceau.get());
    }
}

}  // namespace zo
