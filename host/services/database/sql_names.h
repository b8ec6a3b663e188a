// host/services/database/sql_names.h: the "SqlAnalyse" component, which tells the names that SQL takes unquoted.
#pragma once

#include "abi/pivot/database.h"

namespace zo::host {

class SqlNames final : public CObjetRefCompte<ISqlAnalyse> {
public:
    bool vbExigeGuillemets(std::u16string_view name, EGenreNomSql) const override;
};

}  // namespace zo::host
