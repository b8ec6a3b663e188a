// planning/links/link.h: LienGantt, the language's view of a link record.
#pragma once

#include "abi/planning/events.h"
#include "module/language_object.h"
#include "planning/links/link_record.h"

namespace zo {

class IModeleGantt;

/// The setters and the copy tell the model, whose link they change, as an event's copy does; the reset, like an
/// event's, does not.
class CLienGantt final : public CObjetLangage<CLienGantt, ETypeModele::LienGantt, ILienGantt> {
public:
    /// With an empty record of its own.
    CLienGantt();
    /// Shares one of the model's records.
    CLienGantt(IModeleGantt& modele, CEnregistrementLien& lien);
    ~CLienGantt() override;

    void vCopieDepuis(const CLienGantt& source, const STAppel&) override;
    void vReinitialise(const STAppel&) override { ViderLien(); }
    CEnregistrementLien* pGetEnregistrement() const override { return m_lien.get(); }

    void ViderLien() { *m_lien = CEnregistrementLien(); }
    const char16_t* pszGetPredecesseur() const { return m_lien->predecesseur.c_str(); }
    void SetPredecesseur(const CXString& uid);
    const char16_t* pszGetSuccesseur() const { return m_lien->successeur.c_str(); }
    void SetSuccesseur(const CXString& uid);
    EGenreLien nGetTypeLien() const { return m_lien->genre; }
    /// An unknown kind is ignored.
    void SetTypeLien(EGenreLien genre);

private:
    void Notifie();

    const Ref<IModeleGantt> m_modele;
    const Ref<CEnregistrementLien> m_lien;
};

}  // namespace zo
