// diagram/model/library_collection.cpp: the list of libraries, which tells the editor's host of its changes.
#include "diagram/model/library_collection.h"

#include <algorithm>

#include "diagram/model/model_editor.h"
#include "module/indexed_collection.h"

namespace zo {

// Holds the libraries behind the collection and passes news of a change on to the editor.
// Insertion takes nothing but a library, and the list refuses to grow on demand. Code that appends
// straight to the vector from Items() gets past the list's own methods, so it has to call
// SignaleModification itself.
class CDiagCollectionBibliotheque::CListe final : public CCollectionObjetsVM<CDiagBibliotheque> {
public:
    explicit CListe(IEditeurModele* editeur) : m_editeur(editeur) {}

    void SignaleModification() const {
        if (m_editeur) m_editeur->SignaleBibliothequesModifiees();
    }

    bool vbGranditALaDemande() const override { return false; }
    EStatutVM veInsere(uint32_t position, IElementVM& objet, const STAppel& appel) override {
        if (!pclObjetDe<CDiagBibliotheque>(&objet)) return EStatutVM::Indisponible;
        return CCollectionObjetsVM::veInsere(position, objet, appel);
    }
    EStatutVM veTermineInsertion(uint32_t) override { return EStatutVM::Indisponible; }

private:
    // A library made here gets the list's editor, so that its own later changes, such as a new
    // name, are signalled too.
    Ref<CDiagBibliotheque> vpclCreeItem() override { return Cree<CDiagBibliotheque>(m_editeur.get()); }
    void vApresModification(CDiagBibliotheque*) override { SignaleModification(); }

    Poignee<IEditeurModele> m_editeur;
};

CDiagCollectionBibliotheque::CDiagCollectionBibliotheque(IEditeurModele* editeur) : m_liste(Cree<CListe>(editeur)) {}

CDiagCollectionBibliotheque::~CDiagCollectionBibliotheque() = default;

const std::vector<Ref<CDiagBibliotheque>>& CDiagCollectionBibliotheque::Bibliotheques() const {
    return m_liste->Items();
}

void CDiagCollectionBibliotheque::AjouteBibliotheque(Ref<CDiagBibliotheque> bibliotheque) {
    // The signal comes last: whoever reacts to it finds the library in the list, and a failed
    // append signals nothing.
    m_liste->Items().push_back(std::move(bibliotheque));
    m_liste->SignaleModification();
}

Ref<IElementVM> CDiagCollectionBibliotheque::vpiGetItem(int64_t position, const STAppel& appel) {
    return m_liste->vpiGetItem(position, appel);
}

Ref<IModificationCollectionVM> CDiagCollectionBibliotheque::vpiGetModification() {
    return m_liste->vpiGetModification();
}

void CDiagCollectionBibliotheque::AjouteBibliotheques(std::span<const Ref<CDiagBibliotheque>> bibliotheques) {
    // Room is made first, so that running out of memory appends none of them rather than some.
    auto& items = m_liste->Items();
    // At least doubling keeps repeated small appends from reallocating each time: with 3 held,
    // room for 4 and 2 to add, 5 are needed and 8 reserved.
    if (const size_t requis = items.size() + bibliotheques.size(); requis > items.capacity())
        items.reserve(std::max(requis, 2 * items.capacity()));
    std::ranges::copy(bibliotheques, std::back_inserter(items));
    m_liste->SignaleModification();
}

void CDiagCollectionBibliotheque::vCopieDepuis(const CDiagCollectionBibliotheque& source, const STAppel&) {
    // Without this, the span would view the very vector that the append may reallocate.
    if (&source == this) return;
    // Shared, not cloned: an assignment gathers libraries into one collection, as the append of one library does.
    AjouteBibliotheques(source.Bibliotheques());
}

void CDiagCollectionBibliotheque::vReinitialise(const STAppel& appel) {
    m_liste->veSupprimeTout(appel);
}

}  // namespace zo
