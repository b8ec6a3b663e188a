// document/fields/toc_rebuild.cpp: the edits that make each entry.
#include "document/fields/toc_rebuild.h"

#include <array>

#include "document/document.h"
#include "document/editing/field_commands.h"
#include "document/editing/rich_text.h"
#include "document/editing/steps/insertion_point.h"
#include "document/fields/field_update.h"
#include "document/fields/result_edits.h"
#include "document/fields/toc_headings.h"
#include "document/fields/toc_styles.h"
#include "document/formats/label_command.h"
#include "document/formats/tab_stops.h"
#include "document/layout/flow/pages/section_geometry.h"
#include "document/services.h"
#include "document/stories/element_span.h"
#include "document/undo/property_command.h"
#include "document/visitors/section_queries.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/editing/paragraph_node.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/sections/section_interface.h"
#include "ooxml/wordml/sections/section_marker.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "platform/guid.h"
#include "runtime/errors/messages.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

/// From the indent to the text that follows a label, in micrometres.
constexpr int32_t kLargeurLibelle = 7760;

/// A link just before the end character of a field.
class CCommandeInsereLienTOC final : public CCommandeAuNoeud {
public:
    CCommandeInsereLienTOC(IDocument& histoire, ICaractereChamp& fin, STDescriptionLien lien)
        : CCommandeAuNoeud(histoire, fin), m_lien(Cree<CContenuLien>(std::move(lien))) {}

private:
    uint32_t nDecalage(const CElementOOXML&) const override { return 0; }
    STEdition<CElementOOXML> Insere(IParagrapheDocument& paragraphe, INoeudDocument& fin) override {
        CJournalEdition journal;
        INoeudDocument* lien = pclConstruitContenu(journal, paragraphe, &fin, EVoisinage::Avant, *m_lien);
        return lien ? journal.Resultat(*lien->pclGetElement()) : STEdition<CElementOOXML>();
    }

    const Ref<CContenuLien> m_lien;
};

/// The style of an entry, by its identifier, which the document need not define: unlike a style that the user
/// applies, it is not looked up.
class CCommandeStyleEntree final : public CCommandeEtiquette {
public:
    CCommandeStyleEntree(IDocument& histoire, IParagrapheDocument& paragraphe, std::string style)
        : CCommandeEtiquette(histoire), m_paragraphe(paragraphe), m_sStyle(std::move(style)) {}

private:
    bool Applique() override {
        CElementW_p* paragraphe = m_paragraphe.get();
        if (!paragraphe || (paragraphe->proprietes && paragraphe->proprietes->idStyle == m_sStyle)) return false;
        const bool bEtaitNumerote = paragraphe->bEstNumerote();
        CJournalEdition journal;
        CElementW_pPr& proprietes = journal.Assure(*paragraphe, paragraphe->proprietes);
        journal.Ajoute(proprietes,
                       [ancien = proprietes.idStyle](CElementW_pPr& cible) { cible.SetIdStyleParagraphe(ancien); });
        proprietes.SetIdStyleParagraphe(m_sStyle);
        Garde(journal.pclRestauration());
        nSignaleEtiquette(*paragraphe, bEtaitNumerote);
        Signale(nDebutDe(*paragraphe), paragraphe->nGetLongueur(), ENatureModification::Propriete);
        return true;
    }

    TRepere<CElementW_p> m_paragraphe;
    const std::string m_sStyle;
};

/// What the command made; null when it was refused.
template <class Element, class Commande, class... Arguments>
Element* pclInsere(Arguments&&... arguments) {
    const auto commande = Cree<Commande>(std::forward<Arguments>(arguments)...);
    return bEnregistreAction(commande) && commande->pclGetInsere() ? commande->pclGetInsere()->template pclEn<Element>()
                                                                   : nullptr;
}

/// The identifier of the style of a level's entries: `TM1` to `TM9`, unless the document has no style of that
/// identifier but a paragraph style of its name, `toc 1` to `toc 9`, as a document made elsewhere has. One that a file
/// gave no identifier cannot be named by a paragraph: its entries would have no style at all.
std::string sStyleEntree(const CPartieDocx_styles* styles, int32_t niveau) {
    std::string identifiant = sVersUTF8(NomStyleTOC(niveau));
    if (!styles || styles->pclChercheStyle(identifiant)) return identifiant;
    const CElementW_style* nomme =
        styles->pclChercheStyleParNom(sVersUTF8(sNomAfficheStyleTOC(niveau)), ETypeStyle::Paragraphe);
    return nomme && !nomme->identifiant.empty() ? nomme->identifiant : identifiant;
}

/// In place of the paragraph's own; those of its style are not touched.
Ref<IRestauration> pclPoseTabulations(IParagrapheDocument& paragraphe, std::span<const STTabulation> taquets) {
    CJournalEdition journal;
    journal.Ajoute(paragraphe.pclGetNoeud().pclAssureProprietes());
    CElementW_pPr& proprietes = *paragraphe.proprietes;
    if (proprietes.tabulations) journal.Retire(*proprietes.tabulations);
    CElementW_tabs& liste = journal.Assure(proprietes, proprietes.tabulations);
    for (const STTabulation& taquet : taquets) {
        CElementW_tab& tabulation = journal.Insere(STPlace::EnFin(liste), std::make_unique<CElementW_tab>());
        tabulation.SetGenre(taquet.genre);
        tabulation.SetPosition(taquet.position);
        if (taquet.pointille != EPointille::Aucun) tabulation.SetPointille(taquet.pointille);
    }
    return journal.pclRestauration();
}

class CRedactionTOC {
public:
    CRedactionTOC(IDocument& histoire, ICaractereChamp& fin, const STOptionsTOC& options, uint32_t position)
        : m_histoire(histoire), m_document(*histoire.pclGetDocumentPrincipal()), m_fin(fin), m_options(options) {
        // A tab stop counts from the left margin: the page numbers end at the right one, where the text is laid out,
        // also on a page that gives no size or between margins wider than it. A field in a text box is in the section
        // of the box's anchor; one in a header, which several sections may share, takes the first.
        const ISectionDocument* section =
            &histoire == &m_document ? pclSectionAPosition(m_document.pclGetRacine(), position) : pclSectionDe(fin);
        if (!section) section = pclSectionAPosition(m_document.pclGetRacine(), 0);
        if (section) {
            const STRectangleMarges marges = MargesDuTexte(section, {});
            m_nDroite = TailleLue(*section).largeur - marges.gauche - marges.droite;
        }
        const CPartieDocx_styles* styles = m_document.pclGetPaquet()->piGetStyles();
        for (int32_t niveau = 1; niveau <= kNbNiveauxTOC; ++niveau) m_styles[niveau - 1] = sStyleEntree(styles, niveau);
    }

    void AjouteEntrees(std::span<const STEntreeTOC> titres) {
        // The bookmarks come first: after each new paragraph, the blocks up to a heading would be counted again.
        std::vector<std::u16string> signets;
        for (const STEntreeTOC& titre : titres) signets.push_back(sPoseSignet(titre));
        for (size_t i = 0; i < titres.size(); ++i) {
            if (!signets[i].empty()) AjouteEntree(titres[i], signets[i]);
        }
    }

private:
    /// Its name; empty when the heading has left the document.
    std::u16string sPoseSignet(const STEntreeTOC& titre) {
        const auto etendue = titre.paragraphe ? EtendueDe(m_document, *titre.paragraphe) : std::nullopt;
        if (!etendue) return {};
        const std::u16string signet = u"_Toc" + sGuidEnHexa(NouveauGuid());
        const auto plage = pclCreePlageDocument(&m_document, {etendue->debut + titre.debutTexte, etendue->fin - 1});
        TexteRicheDe(m_document).bAjouteSignet(signet, *plage);
        return signet;
    }

    void AjouteEntree(const STEntreeTOC& titre, std::u16string_view signet) {
        auto* lien = pclInsere<IHyperlienDocument, CCommandeInsereLienTOC>(
            m_histoire, m_fin, STDescriptionLien{false, CXString(signet), CXString(titre.texte)});
        if (!lien) return;
        RemplitLien(*lien, titre, signet);
        MetEnForme(*lien->pclChercheAncetre<CElementW_p>(), titre);
        bEnregistre<CCommandeResultatLien>(m_histoire, *lien);
    }

    void RemplitLien(IHyperlienDocument& lien, const STEntreeTOC& titre, std::u16string_view signet) {
        const auto pclAjoute = [&](std::u16string_view texte, EGenreTexte genre = EGenreTexte::Texte) {
            return pclInsere<INoeudTexte, CCommandeInsereChampCode>(m_histoire, lien, texte, genre);
        };
        if (!titre.libelle.empty()) pclAjoute(SansCaractereFin(titre.libelle, u'\t'));
        if (titre.libelle.ends_with(u'\t')) pclAjoute({}, EGenreTexte::Tabulation);
        INoeudTexte* dernier = pclAjoute(titre.texte);
        if (!m_options.bNumerosPage) return;
        if (m_options.bTabulationAvantNumero) dernier = pclAjoute({}, EGenreTexte::Tabulation);
        if (dernier)
            bEnregistre<CCommandeMarqueTexteTdm>(m_histoire, *dernier,
                                                 Cree<CCodeChamp>(sConcatene({u"PAGEREF ", signet})));
    }

    void MetEnForme(IParagrapheDocument& paragraphe, const STEntreeTOC& titre) {
        bEnregistre<CCommandeStyleEntree>(m_histoire, paragraphe, m_styles[titre.niveau - 1]);
        std::vector<STTabulation> taquets;
        if (titre.libelle.ends_with(u'\t'))
            taquets.push_back({.position = paragraphe.pclGetFormatParagraphe()->nGetRetraitGauche() + kLargeurLibelle});
        taquets.push_back({EGenreTabulation::Droite, EPointille::Points, m_nDroite});
        const STEtendue etendue = *EtendueDe(m_histoire, paragraphe);
        bEnregistre<CCommandePropriete>(&m_histoire, STPorteePropriete::Plage(etendue.debut, etendue.nLongueur()),
                                        EcritureSur(paragraphe, [taquets](IParagrapheDocument& cible) {
                                            return pclPoseTabulations(cible, taquets);
                                        }));
    }

    IDocument& m_histoire;
    CDocument& m_document;
    ICaractereChamp& m_fin;
    const STOptionsTOC& m_options;
    int32_t m_nDroite = 0;
    std::array<std::string, kNbNiveauxTOC> m_styles;  ///< By level, from 1.
};

}  // namespace

void ReconstruitTOC(IDocument& histoire, const STChamp& champ, const STOptionsTOC& options) {
    if (!champ.fin || !options.bDesTitres) return;
    const CPorteeGroupe groupe(histoire);
    AssureSeparateur(histoire, champ);
    const uint32_t debut = champ.Etendue(histoire)->debut;
    SupprimeResultat(histoire, champ, debut);
    if (!champ.Etendue(histoire)) return;

    const std::vector<STEntreeTOC> titres =
        CollecteTitres(*histoire.pclGetDocumentPrincipal()->pclGetPaquet(), options);
    if (titres.empty()) TexteRicheDe(histoire).InsereChampTexte(*champ.fin, sFormateMessage(EMessage::SommaireVide));
    CRedactionTOC(histoire, *champ.fin, options, debut).AjouteEntrees(titres);
    if (const auto nouvelle = champ.Etendue(histoire))
        nMetAJourChampsPlage(histoire, kChampPage | kChampRenvoiPage, *nouvelle);
}

}  // namespace zo
