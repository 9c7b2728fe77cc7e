#include "core/frequencydeltalineedit.h"

#include <QDoubleValidator>
#include <QLocale>

namespace
{
  // Refuses what the double validator would pass but the locale cannot read
  // back as a number.
  class MHzValidator final : public QDoubleValidator
  {
  public:
    MHzValidator(double bottom, double top, QObject *parent)
      : QDoubleValidator {bottom, top, 6, parent}
    {
    }

    State validate(QString &input, int &position) const override
    {
      const auto state = QDoubleValidator::validate(input, position);
      if (state != Acceptable)
        return state;
      bool ok = false;
      QLocale {}.toDouble(input, &ok);
      return ok ? Acceptable : Intermediate;
    }
  };
}

FrequencyDeltaLineEdit::FrequencyDeltaLineEdit(QWidget *parent)
  : QLineEdit {parent}
{
  // A tenth of the signed 64-bit hertz range, in MHz.
  setValidator(new MHzValidator {-922337203685.4775, +922337203685.4775, this});
}

auto FrequencyDeltaLineEdit::frequency_delta() const -> FrequencyDelta
{
  return Radio::frequency_delta(text(), 6, QLocale {});
}

void FrequencyDeltaLineEdit::frequency_delta(FrequencyDelta d)
{
  setText(Radio::frequency_MHz_string(d, QLocale {}));
}
