// diagram/model/library_collection.h: the shape libraries of an editor, the language's diagCollectionBibliothèque.
#pragma once

#include <span>

#include "diagram/model/library.h"

namespace zo {

class CDiagCollectionBibliotheque final
    : public CObjetLangage<CDiagCollectionBibliotheque, ETypeModele::DiagCollectionBibliotheque, ICollectionVM> {
public:
    /// The editor's host hears of every change, for as long as the editor lives.
    explicit CDiagCollectionBibliotheque(IEditeurModele* editeur = nullptr);
    ~CDiagCollectionBibliotheque() override;

    const std::vector<Ref<CDiagBibliotheque>>& Bibliotheques() const;
    void AjouteBibliotheque(Ref<CDiagBibliotheque> bibliotheque);
    /// All of them, or none when memory runs out.
    void AjouteBibliotheques(std::span<const Ref<CDiagBibliotheque>> bibliotheques);

    int64_t vnGetNombre() override { return std::ssize(Bibliotheques()); }
    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel& appel) override;
    Ref<IModificationCollectionVM> vpiGetModification() override;

    /// Appends the very libraries of `source` to those held, each with a reference of its own: the two collections then
    /// share them, and a library changed through one is changed in the other. Nothing is appended to itself.
    void vCopieDepuis(const CDiagCollectionBibliotheque& source, const STAppel& appel) override;
    void vReinitialise(const STAppel& appel) override;

private:
    class CListe;

    Ref<CListe> m_liste;
};

}  // namespace zo
