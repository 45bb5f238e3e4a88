/*
 * Ties a component to its host and passes its messages on. Initialize asks the host for the debug
 * sink and has CreateLogger fetch a logger; the Report methods then send to whichever of the two
 * is present, and do nothing if neither is.
 */
#include "framework/cm_unknown.h"

namespace da100 {
namespace {

// Each receiver consumes an argument list of its own.
template <class Receiver>
void OutputFormatted(Receiver& receiver, uint32_t level, const char* format, va_list arguments) {
  va_list copy;
  va_copy(copy, arguments);
  receiver.OutputFormatted(level, format, copy);
  va_end(copy);
}

}  // namespace

MOXResult CCMUnknown::Initialize(IMOXUnknown* host) {
  // Kept until the logger has been tried: a failure of CreateLogger is answered first, and this
  // result otherwise.
  const MOXResult sinkResult = host->QueryInterface(IID_IHostDebugSink, debugSink_.VoidOut());
  // CreateLogger reads host_, so this comes before it.
  host_ = host;
  const MOXResult loggerResult = CreateLogger();
  return Failed(loggerResult) ? loggerResult : sinkResult;
}

MOXResult CCMUnknown::CreateLogger() {
  InterfacePtr<IComponentFactory> factory;
  // Any answer but MOX_S_OK counts as a host without loggers, which is no failure.
  if (host_->QueryInterface(IID_IComponentFactory, factory.VoidOut()) != MOX_S_OK) return MOX_S_FALSE;
  if (!factory) return MOX_E_POINTER;
  return Failed(Create(*factory, logger_)) ? MOX_S_FALSE : MOX_S_OK;
}

void CCMUnknown::ReportError(uint32_t level, const char* text) const {
  if (debugSink_ && level == kErrorLevel) debugSink_->Output(level, text);
  if (logger_) logger_->Output(level, text);
}

void CCMUnknown::ReportErrorFormatted(uint32_t level, const char* format, ...) const {
  va_list arguments;
  va_start(arguments, format);
  if (debugSink_ && level == kErrorLevel) OutputFormatted(*debugSink_, level, format, arguments);
  if (logger_) OutputFormatted(*logger_, level, format, arguments);
  va_end(arguments);
}

}  // namespace da100
