# The unity units of pelmarin_app, written by cmake/unity_clashes.py from the files' names:
# no two files of a unit declare for themselves a name the other names (see the script).
# A file in none of them (4 now, and every new file until the script runs
# again) is compiled alone.
pel_unity_group(pelmarin_app 0
  app/App.cpp
  canvas/Linha.cpp
  canvas/ObjCheck.cpp
  canvas/ScrollBox.cpp
  canvas/ScrollBoxCaptura.cpp
  canvas/ScrollBoxHost.cpp
  canvas/ScrollBoxRolagem.cpp
  canvas/ctlModoEscrita.cpp
)
pel_unity_group(pelmarin_app 1
  canvas/ctlSlider.cpp
  canvas/ctlSliderEQ.cpp
  core/App.cpp
  core/CaminhoSom.cpp
  core/CriaMenu.cpp
  core/DORVMediaControl.cpp
  core/EndOnSignal.cpp
  core/Form1.cpp
)
pel_unity_group(pelmarin_app 2
  core/FileDialogs.cpp
  core/FormRegistry.cpp
  core/Help.cpp
  core/HostFolders.cpp
  core/Languages.cpp
  core/LessonDatabaseFormat.cpp
  core/ModBD.cpp
  core/ModMsg.cpp
)
pel_unity_group(pelmarin_app 3
  core/MessageDatabaseFormat.cpp
  core/MostraMensagem.cpp
  core/PlainBox.cpp
  core/PreLoad.cpp
  core/ProgramStart.cpp
  core/RegistroAtividade.cpp
  core/StartProcedure.cpp
  core/StudentFile.cpp
)
pel_unity_group(pelmarin_app 4
  core/StudentDatabaseFormat.cpp
  core/TableFormat.cpp
  core/TextUtilities.cpp
  core/TrataErro.cpp
  core/WindowUtilities.cpp
  core/frmAbertura.cpp
  core/frmCaixa.cpp
  core/frmLoad.cpp
)
pel_unity_group(pelmarin_app 5
  core/frmMensagem.cpp
  correction/AnaliseErros.cpp
  correction/ApagaRespostasSecao.cpp
  correction/CopiaOpcao.cpp
  correction/Correcao.cpp
  correction/CorrecaoBancoPalavras.cpp
  correction/CorrecaoEmCurso.cpp
  correction/CorrecaoErroTotal.cpp
)
pel_unity_group(pelmarin_app 6
  correction/CorrecaoEscrita.cpp
  correction/FechamentoTeste.cpp
  correction/LimpezaAluno.cpp
  correction/RespostaParticionada.cpp
  correction/ResultadoEscrita.cpp
  correction/SomObjetosCorrecao.cpp
  items/BoxedItem.cpp
  items/ConteudoResposta.cpp
)
pel_unity_group(pelmarin_app 7
  correction/GravacaoResposta.cpp
  items/DragDropOrigem.cpp
  items/EntryItem.cpp
  items/IconFile.cpp
  items/ItemControl.cpp
  items/ItemFont.cpp
  items/ItemPicture.cpp
  items/MarkGlyph.cpp
)
pel_unity_group(pelmarin_app 8
  items/LateBound.cpp
  items/MarkedItem.cpp
  items/MovLabel.cpp
  items/MultiplaEscolha.cpp
  items/ObjetoTexto.cpp
  items/OrdenacaoDestino.cpp
  items/OrdenacaoOrigem.cpp
  items/OrdenacaoSimples.cpp
)
pel_unity_group(pelmarin_app 9
  items/RotuloSom.cpp
  items/Tracejado.cpp
  items/TracejadoCorrecao.cpp
  items/TracejadoEdicao.cpp
  items/TracejadoResultado.cpp
  items/TracejadoText.cpp
  items/TrueFalse.cpp
  media/BarraMidia.cpp
)
pel_unity_group(pelmarin_app 10
  media/JanelaMidia.cpp
  media/MenuMidias.cpp
  media/frmPalavras.cpp
  media/frmPalavrasBarra.cpp
  media/frmSecoesAudioBarras.cpp
  media/frmSecoesAudioQuadros.cpp
  media/frmVideosBarra.cpp
  menu/EntregaAoMenu.cpp
)
pel_unity_group(pelmarin_app 11
  media/frmPalavrasFI.cpp
  menu/MenuAbreTela.cpp
  menu/MenuButtons.cpp
  menu/MenuColumns.cpp
  menu/MenuGroups.cpp
  menu/MenuLessons.cpp
  menu/ModSave.cpp
  player/ApagaResposta.cpp
)
pel_unity_group(pelmarin_app 12
  media/frmSecoesAudio.cpp
  menu/MenuIcons.cpp
  menu/MenuSections.cpp
  menu/frmMenu.cpp
  player/AberturaJogador.cpp
  player/ApagaRespostas.cpp
  player/AparenciaCorrigida.cpp
  player/AtualizaTela.cpp
)
pel_unity_group(pelmarin_app 13
  media/frmVideos.cpp
  menu/MenuMovieOverlay.cpp
  player/AudioExercicio.cpp
  player/AvancaPagina.cpp
  player/BarraAudio.cpp
  player/BarraExercicios.cpp
  player/CaixasParticionadas.cpp
  player/CaminhoOpcoes.cpp
)
pel_unity_group(pelmarin_app 14
  menu/ModAtividade.cpp
  player/ComandosSSB.cpp
  player/ConstrutorTela.cpp
  player/ConsultasTela.cpp
  player/CorrecaoTracejadoJogador.cpp
  player/DespachoBarra.cpp
  player/EntradaTeste.cpp
  player/EventosArrasto.cpp
)
pel_unity_group(pelmarin_app 15
  player/EmpilhamentoBarra.cpp
  player/EventosLacunas.cpp
  player/FechaExercicio.cpp
  player/FocoExercicios.cpp
  player/ImpressaoSecao.cpp
  player/InvariantesJogador.cpp
  player/MensagensCorrecao.cpp
)
pel_unity_group(pelmarin_app 16
  player/EventosClique.cpp
  player/EventosDigitacao.cpp
  player/EventosEscolha.cpp
  player/FimSecao.cpp
  player/FocoLacunas.cpp
  player/LimpezaTela.cpp
  player/ListasAudio.cpp
  player/LocalizadoresTela.cpp
)
pel_unity_group(pelmarin_app 17
  player/NavegacaoIP.cpp
  player/Numeracao.cpp
  player/ObjetosTela.cpp
  player/ObjetosVirtuais.cpp
  player/OrdemTela.cpp
  player/OrganizaItens.cpp
  player/PalavrasErradas.cpp
  player/PalavrasFI.cpp
)
pel_unity_group(pelmarin_app 18
  player/PontuacaoSecao.cpp
  player/PreencheConteudo.cpp
  player/RefazErros.cpp
  player/RefazResposta.cpp
  player/RegrasBarra.cpp
  player/RelogioTeste.cpp
  player/SelecaoLacunas.cpp
  player/ServicosAudio.cpp
)
pel_unity_group(pelmarin_app 19
  player/ReiniciaSecao.cpp
  player/RespostasPendentes.cpp
  player/RestauraRespostas.cpp
  player/ServicosCorrecao.cpp
  player/ServicosMensagemJogador.cpp
  player/ServicosSSB.cpp
  player/SondaJogador.cpp
  player/TecladoExercicios.cpp
)
pel_unity_group(pelmarin_app 20
  player/ServicosHost.cpp
  player/SonsCorrecao.cpp
  player/TeclasRetidas.cpp
  player/VigiaInvariantes.cpp
  player/VoltaPagina.cpp
  player/frmExercicios.cpp
  printing/AjustePagina.cpp
  printing/BotaoFigura.cpp
)
pel_unity_group(pelmarin_app 21
  player/TelasErradas.cpp
  printing/Calibracao.cpp
  printing/FrmAdvanced.cpp
  printing/GravarObjetosImp.cpp
  printing/ImprimePaginas.cpp
  printing/ImprimeRespostas.cpp
  printing/LayoutTexto.cpp
  printing/ListaImpressao.cpp
)
pel_unity_group(pelmarin_app 22
  printing/Message.cpp
  printing/ModImpressao.cpp
  printing/PaginaImpressao.cpp
  printing/PrintPRO.cpp
  printing/ResumoSecao.cpp
  printing/Sinais.cpp
  printing/Slider.cpp
  scoreboard/CaminhoIP.cpp
)
pel_unity_group(pelmarin_app 23
  printing/frmImpressao.cpp
  scoreboard/ContagemSSB.cpp
  scoreboard/EntradaSSB.cpp
  scoreboard/HostSSB.cpp
  scoreboard/ModCaminhos.cpp
  scoreboard/ModSSB.cpp
  scoreboard/Performance.cpp
  scoreboard/ResultadoPT.cpp
)
pel_unity_group(pelmarin_app 24
  printing/frmWiz.cpp
  scoreboard/SelecaoSSB.cpp
  scoreboard/SondaPlacar.cpp
  scoreboard/TabelaSSB.cpp
)
