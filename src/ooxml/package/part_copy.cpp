// ooxml/package/part_copy.cpp: copies a part, with all that it leads to, into a package.
#include <unordered_map>

#include "ooxml/package/binary_parts.h"
#include "ooxml/package/content_types.h"
#include "ooxml/package/package.h"
#include "ooxml/package/relationships.h"

namespace zo {

/// Each part is copied once, however many relationships name it.
class CCopieurParties {
public:
    CCopieurParties(CPaquetDocx& paquet, IObservateurClone* observateur)
        : m_paquet(paquet), m_observateur(observateur) {}

    // Two passes are needed because relationships can form cycles: the content of the parts is
    // copied first, then the relationships are rebuilt from m_copies, where a target already has
    // its copy. The result is null when the observer refuses the root.
    Ref<CPartieOOXML> pclCopie(const CPartieOOXML& racine) {
        m_bPaquetEntier = racine.nGetTypeElement() == ETypeElement::PartieContentTypes;
        const std::vector<CPartieOOXML*> sources = PartiesDansLOrdreDeLecture(racine);
        // A part that the observer refuses leaves a null entry, which the second pass and
        // CopieRelations both test for.
        for (const CPartieOOXML* source : sources) m_copies[source] = pclCopieSeule(*source);
        for (const CPartieOOXML* source : sources) {
            if (source->pclGetRelations() && m_copies[source])
                CopieRelations(*source->pclGetRelations(), *m_copies[source]);
        }
        return m_copies[&racine];
    }

private:
    Ref<CPartieOOXML> pclCopieSeule(const CPartieOOXML& source) {
        if (m_observateur && !m_observateur->bAvantClonePartie(source)) return nullptr;
        const auto copie = Ref<CPartieOOXML>::Adopte(Transtype<CPartieOOXML>(source.vCopie()).release());
        // Comes before the children, so that the copy has its package, and its path if the source
        // has one, while CloneEnfants and the observer work on it.
        Inscrit(*copie, source);
        copie->CloneEnfants(source, m_observateur);
        if (m_observateur) m_observateur->ApresClonePartie(source, *copie);
        return copie;
    }

    void Inscrit(CPartieOOXML& copie, const CPartieOOXML& source) {
        CRegistreParties& parties = m_paquet.Parties();
        if (source.sGetChemin().empty()) return parties.Inscrit(copie);
        // A path in use gives way to a numbered one: with "word\media\image1.png" taken, the final
        // digits are cut and the copy gets the first free number, say "word\media\image2.png".
        parties.Inscrit(copie, source.sGetChemin());
        // Roles are handed on only when the whole package is copied. A part copied alone leaves
        // the target's noted parts as they are, but an image among the copies may bring an
        // extension that the target has yet to declare.
        if (m_bPaquetEntier) {
            // Noted at once, because the stories that follow look for the styles and the theme.
            if (source.pclGetPaquet()->pclGetPartie(source.nGetTypeElement()) == &source) parties.Note(copie);
        } else if (const auto* image = copie.pclEn<CPartieDocx_image>(); image && m_paquet.pclGetTypesContenu()) {
            m_paquet.pclGetTypesContenu()->AjouteDefautImage(image->extension);
        }
    }

    void CopieRelations(const CPartieDocx_Relations& modeles, CPartieOOXML& copie) {
        CPartieDocx_Relations& relations = copie.AssureRelations();
        relations.bLue = modeles.bLue;
        relations.CopieDeclarationsEspaceNoms(modeles);
        // With what the list held beside its relationships, in its place.
        relations.AttributsConserves() = modeles.AttributsConserves();
        for (const ElementPossede& enfant : modeles.Enfants()) {
            const auto* modele = enfant->pclEn<CElementOPC_Relationship>();
            if (!modele) {
                if (ElementPossede autre = enfant->pclClone(&relations, m_observateur))
                    relations.AjouteEnFin(std::move(autre));
                continue;
            }
            CPartieOOXML* cible = modele->pclGetCible() ? m_copies[modele->pclGetCible()].get() : nullptr;
            // Drops a relationship whose target was refused. One that has no target part at all is
            // still copied, as it stands.
            if (modele->pclGetCible() && !cible) continue;
            auto& relation = relations.AjouteEnFin(Transtype<CElementOPC_Relationship>(modele->pclClone(&relations)));
            if (cible) relations.SetCible(relation, *cible);
        }
    }

    CPaquetDocx& m_paquet;
    IObservateurClone* m_observateur;
    bool m_bPaquetEntier = false;
    // Keyed by the source part. The references keep the copies alive between the two passes.
    std::unordered_map<const CPartieOOXML*, Ref<CPartieOOXML>> m_copies;
};

Ref<CPartieOOXML> CPartieOOXML::pclClonePartie(CPaquetDocx& paquet, IObservateurClone* observateur) const {
    return CCopieurParties(paquet, observateur).pclCopie(*this);
}

}  // namespace zo
