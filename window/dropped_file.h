// What a drag onto the window carries: a puzzle file, or something else (text, which a box takes).
#pragma once

#include <QList>
#include <QMimeData>
#include <QString>
#include <QUrl>
#include <optional>

/// The local file a drag carries, the first when it carries several; nothing when it carries
/// none.
inline std::optional<QString> DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return std::nullopt;
}
