// document/fields/result_edits.cpp: replacing a result, or merging it into the old runs.
#include "document/fields/result_edits.h"

#include <algorithm>

#include "document/editing/field_commands.h"
#include "document/editing/node_commands.h"
#include "document/editing/rich_text.h"
#include "document/stories/element_span.h"
#include "document/undo/undo_manager.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/hyperlink.h"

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

/// From the start of one text to the end of another.
void Supprime(IDocument& histoire, const CElementW_t& premier, const CElementW_t& dernier) {
    const auto debut = EtendueDe(histoire, premier), fin = EtendueDe(histoire, dernier);
    if (debut && fin && fin->fin > debut->debut)
        TexteRicheDe(histoire).Remplace(u"", debut->debut, fin->fin - debut->debut, kEditionDansLesChamps);
}

/// The old result of a field goes from the start of its first text to the end of its last, and the new one takes its
/// place: what follows that text, such as a tab before the end character or the end of a simple field, stays where it
/// was. The fields between the two texts go whole. A complex field's result takes the format of its instruction, and a
/// simple field's none, as one that had no result does. A result of one text goes by its node: a removal by position
/// walks from the start of the outermost field, which for each page number of a table of contents is the whole table.
void RemplaceAnciens(IDocument& histoire, const STChamp& champ, const Anciens& anciens, std::u16string_view texte) {
    const Poignee<CElementW_t> premier(anciens.front()), dernier(anciens.back());
    const Liens liens = LiensAutour(anciens);
    const bool bSimple = static_cast<bool>(champ.simple);
    if (!texte.empty())
        bEnregistre<CCommandeInsereChampTexte>(histoire, *premier, texte, champ.premierMorceau.get(), bSimple);
    const auto debut = premier ? EtendueDe(histoire, *premier) : std::nullopt;
    const auto fin = dernier ? EtendueDe(histoire, *dernier) : std::nullopt;
    if (!debut || !fin || fin->fin <= debut->debut) return;
    if (premier == dernier) {
        bEnregistre<CCommandeSupprimeNoeud>(histoire, *premier, debut->debut, debut->nLongueur());
    } else {
        TexteRicheDe(histoire).Remplace(u"", debut->debut, fin->fin - debut->debut,
                                        bSimple ? kEditionDansLesChamps : kEditionDepuisUnChamp);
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
            Supprime(histoire, *runs[i], *runs[i]);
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
    std::u16string ancien;
    for (const auto& run : champ.resultat) {
        if (pclSiDansHistoire(&histoire, run)) ancien += anciens.emplace_back(run.get())->GetTexte().Vue();
    }
    const std::u16string texte = sTexteDe(morceaux);
    if (texte == ancien) return;
    if (bGardeFormat && !anciens.empty() && !texte.empty()) return FusionneResultatChamp(histoire, anciens, morceaux);

    AssureSeparateur(histoire, champ);
    if (!anciens.empty()) return RemplaceAnciens(histoire, champ, anciens, texte);
    if (texte.empty() || !champ.Etendue(histoire)) return;
    if (champ.simple) {
        TexteRicheDe(histoire).InsereChampCode(*champ.simple, texte);
    } else {
        TexteRicheDe(histoire).InsereChampTexte(*champ.fin, texte, champ.premierMorceau.get());
    }
}

}  // namespace zo
