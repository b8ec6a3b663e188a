// graphics/painting/painting_visitor.h: draws the items of a walked drawing on a painter.
#pragma once

#include "abi/painting/drawing_context.h"
#include "abi/painting/painter.h"
#include "graphics/geometry/matrix.h"

namespace zo {

/// Pages and overlays draw nothing of their own; a derived class that picks a page also gives the painter for it.
///
/// A walk that ends inside a container, by an exception or by a derived class that stops it, never leaves that
/// container: the states that were saved for it are restored when the painter is replaced and when the visitor ends,
/// so that the painter, which may be its owner's for other drawings, keeps no container's transformation.
class CVisiteurDessinPeintre : public IContexteDessin {
public:
    explicit CVisiteurDessinPeintre(Ref<IPeintre> peintre = nullptr) : m_peintre(std::move(peintre)) {}
    CVisiteurDessinPeintre(const CVisiteurDessinPeintre&) = delete;
    CVisiteurDessinPeintre& operator=(const CVisiteurDessinPeintre&) = delete;
    virtual ~CVisiteurDessinPeintre() { RestaureEtatsOuverts(); }

    const Ref<IPeintre>& piGetPeintre() const { return m_peintre; }
    /// There must be one before the first item comes.
    void SetPeintre(Ref<IPeintre> peintre) {
        RestaureEtatsOuverts();
        m_peintre = std::move(peintre);
    }

    uint32_t nGetGenre() const override { return 7; }
    ESuiteVisite nDessine(IDessinable& dessinable) override {
        dessinable.Dessine(*m_peintre, {});
        return ESuiteVisite::Continue;
    }
    ESuiteVisite nPorteeBoite(IVueConteneur& vue, EPhaseVisite phase) override { return nTraverse(vue, phase); }
    ESuiteVisite nDessinePage(IVueElement&, EPhaseVisite) override { return ESuiteVisite::Continue; }
    ESuiteVisite nDessineParagraphe(IVueElement& vue) override { return nDessine(vue.Dessinable()); }
    ESuiteVisite nDessineSurimpression(IVueElement&, uint32_t) override { return ESuiteVisite::Continue; }
    ESuiteVisite nDessineObjet(IVueElement& vue) override { return nDessine(vue.Dessinable()); }
    ESuiteVisite nDessineEntete(IVueConteneur& vue, EPhaseVisite phase) override { return nTraverse(vue, phase); }
    ESuiteVisite nDessineCorps(IVueConteneur& vue, EPhaseVisite phase) override { return nTraverse(vue, phase); }
    ESuiteVisite nDessinePied(IVueConteneur& vue, EPhaseVisite phase) override { return nTraverse(vue, phase); }
    ESuiteVisite nDessineLibelle(IVueElement& vue) override { return nDessine(vue.Dessinable()); }
    ESuiteVisite nDessineConteneur(IVueConteneur& vue, EPhaseVisite phase) override { return nTraverse(vue, phase); }
    ESuiteVisite nDessineSignet(IVueElement& vue) override { return nDessine(vue.Dessinable()); }

    /// A container's matrix holds for itself, and for all that is drawn until it is left. Leaving restores only a
    /// state that entering saved.
    virtual ESuiteVisite nTraverse(IVueConteneur& conteneur, EPhaseVisite phase) {  // 13
        if (phase != EPhaseVisite::Entree) {
            if (m_nEtatsOuverts > 0) {
                --m_nEtatsOuverts;
                m_peintre->RestaureState();
            }
            return ESuiteVisite::Continue;
        }
        m_peintre->SauveState();
        ++m_nEtatsOuverts;
        m_peintre->vComposeTransforme(conteneur.GetMatrice());
        return nDessine(conteneur.Dessinable());
    }

private:
    void RestaureEtatsOuverts() {
        for (; m_nEtatsOuverts > 0; --m_nEtatsOuverts) m_peintre->RestaureState();
    }

    Ref<IPeintre> m_peintre;
    size_t m_nEtatsOuverts = 0;  ///< Saved on entering a container, and not yet restored by leaving it.
};

}  // namespace zo
