// document/drawings/drawing_handle.h: turns each gesture of the user on a picture or a text box into one step to undo.
#pragma once

#include "abi/picture_editor.h"
#include "document/drawings/stacking.h"

namespace zo {

enum class EEtatObjet : uint32_t { Aucun = 0, Flottant = 1, EnLigne = 2 };

/// Without an object, the operations do nothing.
class IPoigneeObjetFlottant : public IObjetRefCompte {
public:
    static constexpr uint32_t kSansHabillage = 7;

    virtual uint32_t nGetGenre() const { return 6; }  // 2
    virtual EEtatObjet nGetEtat() const = 0;          // 3
    /// Adds micrometres to the offsets and the size. An object in line cannot move: its size grows by `largeur - x` and
    /// `hauteur - y`. A size that changes is at least 2.5 mm; one that does not stays as it is, however thin. An object
    /// aligned on an axis that it is moved on moves from where the pages show it, and is placed by an offset from then
    /// on; before it is laid out, from its reference's origin. Successive calls are one step, until `FigeModification`.
    virtual void Redimensionne(int32_t x, int32_t y, int32_t largeur, int32_t hauteur) = 0;  // 4
    virtual void DeplaceAncre(uint32_t position) = 0;                                        // 5
    virtual void FigeModification() = 0;                                                     // 6
    /// Runs the host's picture editor. Not to be called under the document's lock.
    virtual EStatutEditionImage EditeImage(void* fenetre, const CXRect& rectangle, CXError* erreur) = 0;  // 7
    /// An `EModeHabillage`, or `kSansHabillage`.
    virtual uint32_t nGetHabillage() const = 0;                 // 8
    virtual void SetHabillage(uint32_t mode) = 0;               // 9
    virtual void Supprime() = 0;                                // 10
    virtual void ChangeOrdre(EChangementOrdre changement) = 0;  // 11

protected:
    ~IPoigneeObjetFlottant() = default;
};

/// For the first object of a live range, which it keeps on that object when it moves it.
class CPoigneeObjetFlottant final : public CObjetRefCompte<IPoigneeObjetFlottant> {
public:
    explicit CPoigneeObjetFlottant(Ref<CPlageDocument> plage) : m_plage(std::move(plage)) {}

    EEtatObjet nGetEtat() const override;
    void Redimensionne(int32_t x, int32_t y, int32_t largeur, int32_t hauteur) override;
    void DeplaceAncre(uint32_t position) override;
    void FigeModification() override;
    EStatutEditionImage EditeImage(void* fenetre, const CXRect& rectangle, CXError* erreur) override;
    uint32_t nGetHabillage() const override;
    void SetHabillage(uint32_t mode) override;
    void Supprime() override;
    void ChangeOrdre(EChangementOrdre changement) override;

private:
    CValeurVM Lit(EProprieteObjet propriete) const;
    /// Calls `modifie(objet)` under the write lock, when there is an object.
    template <class Modifie>
    void Ecrit(Modifie modifie) const;
    bool bIncorpore(const IImagePNT& image, EGenreImageEditee genre, CXError* erreur) const;
    /// Writes the edited picture; false, with the reason in `erreur`, when it is refused.
    bool bEcritImage(const CXBuffer& octets, CXError* erreur) const;
    void SignaleImageModifiee() const;

    const Ref<CPlageDocument> m_plage;
};

}  // namespace zo
