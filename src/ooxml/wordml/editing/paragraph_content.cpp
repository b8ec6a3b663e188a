// ooxml/wordml/editing/paragraph_content.cpp: builds pictures, fields, bookmarks and links from their descriptions.
#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/drawingml/vml/vml_shape.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/drawing_copies.h"
#include "ooxml/wordml/editing/paragraph_node.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/editing/section_edits.h"
#include "ooxml/wordml/editing/story_edits.h"
#include "ooxml/wordml/formatting/run_walk.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/properties/run_properties.h"

namespace zo {
namespace {

std::unique_ptr<ISignetTexte> pclCreeMarque(const STDescriptionSignet& signet, bool bDebut) {
    std::unique_ptr<ISignetTexte> marque;
    if (bDebut) {
        auto debut = std::make_unique<CElementW_bookmarkStart>();
        debut->nom = signet.nom;
        marque = std::move(debut);
    } else {
        marque = std::make_unique<CElementW_bookmarkEnd>();
    }
    marque->id = signet.id;
    return marque;
}

IObjetDessin* pclObjetDessinDe(CElementW_r& run) {
    struct CVisiteurObjet final : IVisiteurDocument {
        IObjetDessin* trouve = nullptr;
        EVisite nImage(IObjetDessin& objet) override {
            trouve = &objet;
            return EVisite::Arrete;
        }
    } visiteur;
    run.vnVisiteModele2(visiteur);
    return visiteur.trouve;
}

/// Gives content, in a run that has no properties yet, the format that it was copied with, and so what that format
/// sets back to the default where it now stands.
void DonneFormat(IEditionRun& contenu, const IFormatCaractereResolu* format) {
    if (!format) return;
    contenu.pclAssureProprietesRun();
    const SourcesCaractere place = SourcesNouveauRun(contenu);
    CopieFormatEnregistre(*pclGetProprietesRunDirectes(contenu), *format, &place);
}

/// Fills an empty run with one piece of a result: its text, or a copy of what it holds instead.
void RemplitRun(CElementW_r& run, const STTexteResultat& morceau) {
    if (!morceau.contenu)
        return DonneFormat(run.AjouteEnFin(std::make_unique<CElementW_t>(morceau.texte)), morceau.format);
    CElementOOXML& copie = run.AjouteEnFin(morceau.contenu->pclClone(&run));
    if (INoeudDocument* noeud = copie.pclGetInterfaceModele(); noeud && noeud->pclEnTexte())
        DonneFormat(*noeud->pclEnTexte(), morceau.format);
    // A copy of a drawing cannot share the id of its original, which may stand in the same package.
    RenouvelleIdentifiantsDessins(copie);
}

/// Inserts one element after another from a place on. Each operation answers the node to hand out, or null.
class CConstructeurContenu {
public:
    CConstructeurContenu(CJournalEdition& journal, CElementW_p& paragraphe, STPlace place)
        : m_journal(journal), m_paragraphe(paragraphe), m_place(place) {}

    INoeudDocument* operator()(std::monostate) { return nullptr; }

    INoeudDocument* operator()(const STImageAConstruire& image) {
        CElementW_r& run = Insere<CElementW_r>();
        if (image.bVML) {
            run.AjouteEnFin(std::make_unique<CElementW_pict>()).vCreeContenuParDefaut();
        } else {
            run.AjouteEnFin(std::make_unique<CElementW_drawing>()).vCreeContenuParDefaut();
        }
        IObjetDessin* objet = pclObjetDessinDe(run);
        if (objet && image.applique) image.applique(m_paragraphe, *objet);
        return objet;
    }

    INoeudDocument* operator()(const STImageExistante& image) {
        const CElementOOXML* porteur = pclPorteurDansRun(*image.objet.pclGetElement());
        if (!porteur) return nullptr;
        CElementW_r& run = Insere<CElementW_r>();
        // The copy stands in the same package as its original, which cannot share its ids.
        RenouvelleIdentifiantsDessins(run.AjouteEnFin(porteur->pclClone(&run)));
        return pclObjetDessinDe(run);
    }

    INoeudDocument* operator()(const STDescriptionChamp& champ) {
        InsereDansUnRun<CElementW_fldChar>(EGenreCaractereChamp::Debut);
        auto& instruction = InsereDansUnRun<CElementW_instrText>();
        instruction.vSetTexte(champ.instruction);
        DonneFormat(instruction, champ.format);
        if (!champ.resultat.empty()) InsereDansUnRun<CElementW_fldChar>(EGenreCaractereChamp::Separateur);
        for (const STTexteResultat& morceau : champ.resultat) RemplitRun(Insere<CElementW_r>(), morceau);
        return &InsereDansUnRun<CElementW_fldChar>(EGenreCaractereChamp::Fin);
    }

    INoeudDocument* operator()(const STDescriptionSignet& signet) {
        ISignetTexte* derniere = nullptr;
        if (signet.genre != EGenreSignet::Fin) derniere = &Insere(pclCreeMarque(signet, true));
        if (signet.genre != EGenreSignet::Debut) derniere = &Insere(pclCreeMarque(signet, false));
        return derniere;
    }

    INoeudDocument* operator()(const STDescriptionLien& description) {
        auto& lien = Insere<CElementW_hyperlink>();
        if (description.textes.empty()) lien.AjouteEnFin(pclCreeRun(std::make_unique<CElementW_t>()));
        for (const STTexteResultat& morceau : description.textes)
            RemplitRun(lien.AjouteEnFin(std::make_unique<CElementW_r>()), morceau);
        const CXString& destination = description.destination;
        // The address is one that a link keeps: made by the language or taken from another link, it is a URI already.
        m_journal.Ajoute(description.bExterne ? lien.pclSetCibleTelleQuelle(destination)
                                              : lien.pclSetAncre(destination));
        lien.pclSetInfobulle(description.infobulle);
        const STAttributsLien& gardes = description.gardes;
        // A place within an address that the copy could not take would make it a link to a bookmark.
        if (description.bExterne && lien.bEstExterne()) lien.ancre = gardes.ancre;
        lien.cadreCible = gardes.cadreCible;
        lien.emplacement = gardes.emplacement;
        lien.historique = gardes.historique;
        return &lien;
    }

private:
    template <class T>
    T& Insere(std::unique_ptr<T> element = std::make_unique<T>()) {
        return m_journal.Insere({m_place.parent, m_place.indice++}, std::move(element));
    }
    template <class T, class... Arguments>
    T& InsereDansUnRun(Arguments... arguments) {
        return Insere<CElementW_r>().AjouteEnFin(std::make_unique<T>(arguments...));
    }

    CJournalEdition& m_journal;
    CElementW_p& m_paragraphe;
    STPlace m_place;
};

}  // namespace

STEdition<INoeudDocument> INoeudParagraphe::pclInsereContenu(Noeud noeud, EVoisinage cote,
                                                             const DescriptionContenu& description) {
    CJournalEdition journal;
    // The run that holds the node is split there, as for a new text: beside the whole run, the content would land
    // before or after the run's other text, away from the node.
    const std::optional<STPlace> place = OuvrePlace(journal, noeud, cote);
    if (!place) return {};
    INoeudDocument* nouveau = std::visit(CConstructeurContenu(journal, m_paragraphe, *place), description);
    if (nouveau) return journal.Resultat(*nouveau);
    journal.Annule();
    return {};
}

STEdition<ISignetTexte> INoeudParagraphe::pclInsereSignet(Noeud noeud, const STDescriptionSignet& signet) {
    auto [restauration, marque] = pclInsereContenuApres(noeud, signet);
    return {std::move(restauration), marque ? marque->pclEnSignet() : nullptr};
}

STEdition<ISignetTexte> INoeudParagraphe::pclInsereDebutSignet(const RechercheSignet& recherche, Noeud noeud,
                                                               CXString& nom) {
    if (const std::optional<int32_t> id = recherche(nom))
        return pclInsereSignet(noeud, {EGenreSignet::Debut, *id, nom});
    nom = {};
    return {};
}

STEdition<ISignetTexte> INoeudParagraphe::pclInsereFinSignet(Noeud noeud, int32_t id) {
    return pclInsereSignet(noeud, {.genre = EGenreSignet::Fin, .id = id});
}

STEdition<CElementOOXML> INoeudParagraphe::pclInsereBlocApres(ElementPossede bloc) {
    if (!bloc || !m_paragraphe.bEstAttache()) return {};
    CJournalEdition journal;
    CElementOOXML& insere = journal.Insere(PlaceApresBloc(m_paragraphe), std::move(bloc));
    AccueilleSections(journal, insere);
    return journal.Resultat(insere);
}

STEdition<CElementOOXML> INoeudParagraphe::pclInsereBlocApres(const STDescriptionSignet& signet) {
    return pclInsereBlocApres(pclCreeMarque(signet, signet.genre == EGenreSignet::Debut));
}

}  // namespace zo
