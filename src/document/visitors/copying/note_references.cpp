// document/visitors/copying/note_references.cpp: reads the comments and notes of a document, and what names them.
#include "document/visitors/copying/note_references.h"

#include <optional>
#include <vector>

#include "module/components.h"
#include "module/xml_reading.h"
#include "ooxml/package/package.h"
#include "ooxml/package/relationships.h"
#include "ooxml/tree/container.h"
#include "ooxml/tree/schema.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/values/forms.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

using EGenre = CRenvoisNotes::EGenre;

#define ZO_RELATION(nom) "http://schemas.openxmlformats.org/officeDocument/2006/relationships/" nom

constexpr struct {
    EGenre genre;
    std::string_view relation;  ///< Of the main part to the part that holds them.
    std::string_view element;   ///< Their name in that part, in the main namespace.
} kParties[] = {
    {EGenre::Commentaire, ZO_RELATION("comments"), "comment"},
    {EGenre::NoteBas, ZO_RELATION("footnotes"), "footnote"},
    {EGenre::NoteFin, ZO_RELATION("endnotes"), "endnote"},
};

#undef ZO_RELATION

/// The comment or note that a mark or a reference names; nothing for any other element.
std::optional<CRenvoisNotes::Renvoi> RenvoiDe(const CElementOOXML& element) {
    const STNom nom = element.Nom();
    std::optional<EGenre> genre;
    if (nom == STNom("w:commentRangeStart") || nom == STNom("w:commentRangeEnd") ||
        nom == STNom("w:commentReference")) {
        genre = EGenre::Commentaire;
    } else if (nom == STNom("w:footnoteReference")) {
        genre = EGenre::NoteBas;
    } else if (nom == STNom("w:endnoteReference")) {
        genre = EGenre::NoteFin;
    }
    const auto* conteneur = genre ? element.pclEn<CConteneurOOXML>() : nullptr;
    if (!conteneur) return std::nullopt;
    std::optional<CRenvoisNotes::Renvoi> renvoi;
    conteneur->AttributsConserves().PourChaque([&](const STAttributXML& attribut) {
        if (!renvoi && bDesigneAttribut(STNom("w:id"), attribut.nom))
            renvoi.emplace(*genre, sCleIdentifiant(attribut.valeur));
    });
    return renvoi;
}

/// Notes the ids of the comments, or notes, that stand at the top of their part. A separator or a notice of
/// continuation is a note that no text may name: it is not one that a copy may keep.
class CLecteurIds final : public IRappelsXML {
public:
    CLecteurIds(EGenre genre, std::string_view element, std::set<CRenvoisNotes::Renvoi>& ids)
        : m_genre(genre), m_sElement(element), m_ids(ids) {}

    void DebutElement(const STNomXML& nom) override {
        FinAttributs();
        ++m_nProfondeur;
        m_bDansNote =
            m_nProfondeur == 2 && nom.local == m_sElement && eEspaceNomsDepuisUri(nom.uri) == STNom("w:id").espace;
    }
    void FinElement() override {
        FinAttributs();
        --m_nProfondeur;
    }
    void DeclarationEspaceNoms(std::string_view, std::string_view) override {}
    void Attribut(const STNomXML& nom, std::string_view valeur) override {
        if (!m_bDansNote) return;
        const STNom lu(eEspaceNomsDepuisUri(nom.uri), nom.local);
        if (bDesigneAttribut(STNom("w:id"), lu)) m_id.emplace(sCleIdentifiant(valeur));
        if (bDesigneAttribut(STNom("w:type"), lu)) m_bOrdinaire = valeur == "normal";
    }
    // Their content comes after their attributes.
    void Caracteres(std::string_view) override { FinAttributs(); }
    void Erreur(std::string_view) override {}

private:
    void FinAttributs() {
        if (m_bDansNote && m_id && m_bOrdinaire) m_ids.emplace(m_genre, std::move(*m_id));
        m_bDansNote = false;
        m_id.reset();
        m_bOrdinaire = true;
    }

    const EGenre m_genre;
    const std::string_view m_sElement;
    std::set<CRenvoisNotes::Renvoi>& m_ids;
    size_t m_nProfondeur = 0;
    bool m_bDansNote = false;
    std::optional<std::string> m_id;
    bool m_bOrdinaire = true;  ///< Without a type, a note is an ordinary one.
};

}  // namespace

void CRenvoisNotes::Lit(const CPaquetDocx& paquet) {
    m_bLu = true;
    CPartieOOXML* principale = paquet.pclGetPartieDocument();
    const CPartieDocx_Relations* relations = principale ? principale->pclGetRelations() : nullptr;
    if (!relations) return;
    for (const CElementOPC_Relationship* relation : relations->Relations()) {
        for (const auto& partie : kParties) {
            CPartieOOXML* cible = relation->bEstDeType(partie.relation) ? relation->pclGetCible() : nullptr;
            if (!cible) continue;
            CXError erreur;
            const auto gestionnaire = piComposant<IGestionnaireXML>(&erreur);
            CLecteurIds lecteur(partie.genre, partie.element, m_libres);
            if (gestionnaire) bAnalyseXML(*gestionnaire, EnTexte(cible->GetContenuBrut().Vue()), lecteur);
        }
    }
    if (m_libres.empty()) return;
    // Comments and notes are named in the main story alone, in whichever branch of an alternate content.
    constexpr bool kToutesBranches = true;
    VisiteArbre(
        *principale,
        [&](CElementOOXML& element) {
            if (const auto renvoi = RenvoiDe(element)) m_libres.erase(*renvoi);
            return EVisite::Entre;
        },
        kToutesBranches);
}

void CRenvoisNotes::Ajuste(CElementOOXML& copie) {
    std::vector<std::pair<CElementOOXML*, Renvoi>> renvois;
    constexpr bool kToutesBranches = true;
    VisiteArbre(
        copie,
        [&](CElementOOXML& element) {
            if (auto renvoi = RenvoiDe(element)) renvois.emplace_back(&element, std::move(*renvoi));
            return EVisite::Entre;
        },
        kToutesBranches);
    // Most copies name none, and cost no reading of the document.
    if (renvois.empty()) return;
    const CPaquetDocx* paquet = copie.pclGetPaquet();
    if (!m_bLu && paquet) Lit(*paquet);
    for (const auto& [element, renvoi] : renvois) {
        if (m_libres.contains(renvoi)) continue;
        auto* parent = element->pclGetParent() ? element->pclGetParent()->pclEn<CConteneurOOXML>() : nullptr;
        if (parent) parent->SupprimeElementTableau(parent->nIndiceElementTableau(element));
    }
}

}  // namespace zo
